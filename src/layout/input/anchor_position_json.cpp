/*
 * Maps anchored positions and their single axes to and from JSON. One field table per struct
 * drives everything: the codec built from it serves the read, emit and value functions, and the
 * match functions look keys up in the same table. The axis codec is nested in the position table,
 * so a change to the axis rows also changes how whole positions are read and written.
 */
#include "layout/input/anchor_position_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/value.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_codecs.h"

namespace qo::layout {

namespace {

// Row order is part of the contract, since match_axis_position_field returns the row number:
// "posOffset" gives 1, and an unknown key gives the row count, 3.
constexpr json::FieldDesc kAxisFields[] = {
    optional_field<&AxisPosition::align>("align", kOptionalString),
    optional_field<&AxisPosition::pos_offset>("posOffset", kOptionalF64),
    optional_field<&AxisPosition::relative_to>("relativeTo", kOptionalString),
};
constexpr json::RecordDesc kAxisRecord{"struct AxisPosition", kAxisFields};

}  // namespace

// constinit makes the compiler reject an initialiser that needs run-time work, so code running
// during static initialisation elsewhere can already use this codec.
constinit const json::Codec<AxisPosition> kAxisPositionJson = json::record_codec<AxisPosition>(kAxisRecord);

namespace {

constexpr auto kOptionalAxis = json::optional_of(kAxisPositionJson);

using P = ImageRunPosition;
// The two axes lack the trailing true of the other four rows, in keeping with the header's rule
// that the positional form needs both axes. Moving a row renumbers the results of
// match_image_run_position_field.
constexpr json::FieldDesc kPositionFields[] = {
    optional_field<&P::horizontal>("horizontal", kOptionalAxis),
    optional_field<&P::vertical>("vertical", kOptionalAxis),
    optional_field<&P::use_simple_pos>("useSimplePos", kOptionalBool, true),
    optional_field<&P::simple_pos>("simplePos", kOptionalValue, true),
    optional_field<&P::relative_height>("relativeHeight", kOptionalU64, true),
    optional_field<&P::behind_doc>("behindDoc", kOptionalBool, true),
};
constexpr json::RecordDesc kPositionRecord{"struct ImageRunPosition", kPositionFields};

}  // namespace

constinit const json::Codec<ImageRunPosition> kImageRunPositionJson =
    json::record_codec<ImageRunPosition>(kPositionRecord);

json::Result<ImageRunPosition> read_image_run_position(const json::Content& content) {
  return json::read_content(content, kImageRunPositionJson);
}
json::Result<AxisPosition> read_axis_position(const json::Content& content) {
  return json::read_content(content, kAxisPositionJson);
}

std::size_t match_image_run_position_field(std::string_view key) { return field_index(kPositionFields, key); }
std::size_t match_axis_position_field(std::string_view key) { return field_index(kAxisFields, key); }

// The key goes out before its value, into an object the caller has already opened.
void write_image_run_position(json::Emitter& out, const ImageRunPosition& position) {
  out.key("position");
  json::write_to(out, position, kImageRunPositionJson);
}

void write_axis_position(json::Emitter& out, std::string_view key, const AxisPosition& axis) {
  out.key(key);
  json::write_to(out, axis, kAxisPositionJson);
}

void image_run_position_to_value(json::Object& holder, const ImageRunPosition& position) {
  holder.insert_or_assign("position", json::write_value(position, kImageRunPositionJson));
}

// Builds the value with the same codec as the emitter path above, so both outputs follow one
// table.
void axis_position_to_value(json::Object& holder, std::string_view key, const AxisPosition& axis) {
  holder.insert_or_assign(key, json::write_value(axis, kAxisPositionJson));
}

}  // namespace qo::layout
