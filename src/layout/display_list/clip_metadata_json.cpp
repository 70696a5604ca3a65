/*
 * Describes the JSON form of clip rectangles, content frames and clip groups in constant field
 * tables, from which the record codecs are built during constant initialization. A group reaches
 * its rectangle through an optional wrapper around the rectangle's own codec, so both share one
 * format. Two functions at the end use that same codec to read or write a rectangle outside a
 * group.
 */
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"
#include "layout/display_list/primitive_json.h"

#include "common/json/emit.h"

namespace qo::display {

namespace {

constexpr json::FieldDesc kClipFields[] = {
    optional_field<&ClipRect::x>("x", kOptionalNumber),
    optional_field<&ClipRect::y>("y", kOptionalNumber),
    optional_field<&ClipRect::w>("w", kOptionalNumber),
    optional_field<&ClipRect::h>("h", kOptionalNumber),
};
constexpr json::RecordDesc kClipRecord{"struct ClipRect", kClipFields};

// The keys match those of the clip table, but the member pointers belong to ContentFrame, so the
// table cannot be shared.
constexpr json::FieldDesc kFrameFields[] = {
    optional_field<&ContentFrame::x>("x", kOptionalNumber),
    optional_field<&ContentFrame::y>("y", kOptionalNumber),
    optional_field<&ContentFrame::w>("w", kOptionalNumber),
    optional_field<&ContentFrame::h>("h", kOptionalNumber),
};
constexpr json::RecordDesc kFrameRecord{"struct ContentFrame", kFrameFields};

}  // namespace

constinit const json::Codec<ClipRect> kClipRectJson = json::record_codec<ClipRect>(kClipRecord);
constinit const json::Codec<ContentFrame> kContentFrameJson = json::record_codec<ContentFrame>(kFrameRecord);

namespace {

constinit const auto kClipMetadataOptionalClip = json::optional_of(kClipRectJson);

constexpr json::FieldDesc kGroupFields[] = {
    optional_field<&ClipGroupMetadata::id>("id", kOptionalString),
    optional_field<&ClipGroupMetadata::clip>("clip", kClipMetadataOptionalClip),
    optional_field<&ClipGroupMetadata::opacity>("opacity", kOptionalNumber),
};
constexpr json::RecordDesc kGroupRecord{"struct ClipGroupMetadata", kGroupFields};

}  // namespace

constinit const json::Codec<ClipGroupMetadata> kClipGroupJson = json::record_codec<ClipGroupMetadata>(kGroupRecord);

json::Result<ClipRect> read_clip_rect(const json::Content& value) {
  return json::read_content(value, kClipRectJson);
}

// The key is written in either case, with null for none, whereas the optional fields in the tables
// above leave their key out.
void write_clip_rect(json::Emitter& out, std::string_view key, const std::optional<ClipRect>& clip) {
  out.key(key);
  if (clip)
    json::write_to(out, *clip, kClipRectJson);
  else
    out.null();
}

}  // namespace qo::display
