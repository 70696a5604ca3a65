/*
 * Reads and writes the underline and the hyperlink of a run. The hyperlink is one record with a
 * field table, while the underline is untagged: its JSON type alone tells a plain switch from a
 * styled underline. The readers take buffered content and return a value or an error. The
 * hyperlink writers add a whole entry, key included, to an object the caller has begun.
 */
#include "layout/input/run_link_records_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/value.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_codecs.h"

namespace qo::layout {

namespace {

constexpr json::FieldDesc kStyledFields[] = {
    optional_field<&StyledUnderline::style>("style", kOptionalString),
    optional_field<&StyledUnderline::color>("color", kOptionalString),
};
// Only an object: an array is no underline.
constexpr json::RecordDesc kStyledRecord{"struct StyledUnderline", kStyledFields, false, true};
constexpr auto kStyledUnderline = json::record_codec<StyledUnderline>(kStyledRecord);

// The forms are tried in this order, and the order has to match the alternatives of UnderlineSpec:
// bool is 0 and StyledUnderline is 1. So `true` is taken by the first form and an object by the
// second.
constexpr const json::TypeCodec* kUnderlineForms[] = {&json::kBool, &kStyledUnderline};
constexpr json::UntaggedDesc kUnderlineUntagged{"UnderlineSpec", kUnderlineForms,
                                                json::variant_ops<UnderlineSpec>()};

// The last three values may be left off the positional form.
constexpr json::FieldDesc kHyperlinkFields[] = {
    json::field<&HyperlinkInfo::href>("href", json::kString),
    optional_field<&HyperlinkInfo::tooltip>("tooltip", kOptionalString),
    optional_field<&HyperlinkInfo::no_default_style>("noDefaultStyle", kOptionalBool),
    optional_field<&HyperlinkInfo::target>("target", kOptionalString, true),
    optional_field<&HyperlinkInfo::history>("history", kOptionalBool, true),
    optional_field<&HyperlinkInfo::doc_location>("docLocation", kOptionalString, true),
};
constexpr json::RecordDesc kHyperlinkRecord{"struct HyperlinkInfo", kHyperlinkFields};

}  // namespace

constinit const json::Codec<UnderlineSpec> kUnderlineSpecJson =
    json::untagged_codec<UnderlineSpec>(kUnderlineUntagged);
constinit const json::Codec<HyperlinkInfo> kHyperlinkInfoJson = json::record_codec<HyperlinkInfo>(kHyperlinkRecord);

json::Result<UnderlineSpec> read_underline_spec(const json::Content& content) {
  return json::read_content(content, kUnderlineSpecJson);
}
json::Result<HyperlinkInfo> read_hyperlink_info(const json::Content& content) {
  return json::read_content(content, kHyperlinkInfoJson);
}

std::size_t match_hyperlink_info_field(std::string_view key) { return field_index(kHyperlinkFields, key); }

// Writes the key itself, so the emitter must be inside an object, at a point where a member may
// follow.
void write_hyperlink_info(json::Emitter& out, const HyperlinkInfo& link) {
  out.key("hyperlink");
  json::write_to(out, link, kHyperlinkInfoJson);
}

// An entry "hyperlink" already in `holder` is replaced.
void hyperlink_info_to_value(json::Object& holder, const HyperlinkInfo& link) {
  holder.insert_or_assign("hyperlink", json::write_value(link, kHyperlinkInfoJson));
}

}  // namespace qo::layout
