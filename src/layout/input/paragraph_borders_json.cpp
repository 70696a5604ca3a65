/*
 * Defines the JSON forms of border lines, the six paragraph sides, list numbering and tab stops.
 * Codecs are built in layers: a border line's codec is wrapped as an optional side and then used
 * for all six sides, and the tab stop codec is the element of the list codec. The readers, text
 * writers and value writers are thin calls on these codecs, which the paragraph attributes also
 * use, so a record has the same form alone or nested.
 */
#include "layout/input/paragraph_borders_json.h"

#include <string>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/value.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_codecs.h"

namespace qo::layout {

namespace {

constexpr json::FieldDesc kStyleFields[] = {
    optional_field<&BorderStyle::color>("color", kOptionalString),
    optional_field<&BorderStyle::style>("style", kOptionalString),
    optional_field<&BorderStyle::width>("width", kOptionalF64),
    optional_field<&BorderStyle::space>("space", kOptionalF64),
};
constexpr json::RecordDesc kStyleRecord{"struct BorderStyle", kStyleFields};

}  // namespace

// The unnamed namespace is closed around this definition because the header declares the codec;
// inside it, the name would belong to a separate, local object.
constinit const json::Codec<BorderStyle> kBorderStyleJson = json::record_codec<BorderStyle>(kStyleRecord);

namespace {

constexpr auto kSide = json::optional_of(kBorderStyleJson);

// Rows follow the struct, top, bottom, left, right, and not a clockwise order; the array form and
// the key lookup both depend on it.
constexpr json::FieldDesc kSideFields[] = {
    optional_field<&ParagraphBorders::top>("top", kSide),
    optional_field<&ParagraphBorders::bottom>("bottom", kSide),
    optional_field<&ParagraphBorders::left>("left", kSide),
    optional_field<&ParagraphBorders::right>("right", kSide),
    optional_field<&ParagraphBorders::between>("between", kSide),
    optional_field<&ParagraphBorders::bar>("bar", kSide),
};
constexpr json::RecordDesc kBordersRecord{"struct ParagraphBorders", kSideFields};

// Both numbers go through the floating-point codec, so a numId of 3 is held as 3.0.
constexpr json::FieldDesc kNumPrFields[] = {
    optional_field<&ListNumPr::num_id>("numId", kOptionalF64),
    optional_field<&ListNumPr::ilvl>("ilvl", kOptionalF64),
};
constexpr json::RecordDesc kNumPrRecord{"struct ListNumPr", kNumPrFields};

// Only `leader` has an absent state. The 0 that TabStop gives `pos` is a plain value, not a mark
// for a missing position.
constexpr json::FieldDesc kTabFields[] = {
    json::field<&TabStop::val>("val", json::kString),
    json::field<&TabStop::pos>("pos", json::kF64),
    optional_field<&TabStop::leader>("leader", kOptionalString),
};
constexpr json::RecordDesc kTabRecord{"struct TabStop", kTabFields};

}  // namespace

constinit const json::Codec<ParagraphBorders> kParagraphBordersJson =
    json::record_codec<ParagraphBorders>(kBordersRecord);
constinit const json::Codec<ListNumPr> kListNumPrJson = json::record_codec<ListNumPr>(kNumPrRecord);
constinit const json::Codec<TabStop> kTabStopJson = json::record_codec<TabStop>(kTabRecord);
// The paragraph attributes wrap this list codec in a box, which is how they keep an empty list
// apart from no list.
constinit const json::Codec<std::vector<TabStop>> kTabStopListJson = json::list_of(kTabStopJson);

json::Result<BorderStyle> read_border_style(const json::Content& content) {
  return json::read_content(content, kBorderStyleJson);
}
json::Result<ParagraphBorders> read_paragraph_borders(const json::Content& content) {
  return json::read_content(content, kParagraphBordersJson);
}
json::Result<ListNumPr> read_list_num_pr(const json::Content& content) {
  return json::read_content(content, kListNumPrJson);
}
json::Result<std::vector<TabStop>> read_tab_stops(const json::Content& content) {
  return json::read_content(content, kTabStopListJson);
}

// Gives the row position in kSideFields, so "left" is 2 and "between" is 4.
std::size_t match_paragraph_borders_field(std::string_view key) { return field_index(kSideFields, key); }

void write_tab_stop(json::Emitter& out, const TabStop& stop) { json::write_to(out, stop, kTabStopJson); }

// The key must go out before its value, and `out` must be inside an open object. `key` is written
// as given, without a check against the six side names.
void write_border_style_entry(json::Emitter& out, std::string_view key, const BorderStyle& side) {
  out.key(key);
  json::write_to(out, side, kBorderStyleJson);
}

// An empty `stops` still sets "tabs"; leaving the entry out is up to the caller.
void tab_stops_to_value(json::Object& holder, const std::vector<TabStop>& stops) {
  holder.insert_or_assign("tabs", json::write_value(stops, kTabStopListJson));
}

void paragraph_borders_to_value(json::Object& holder, const ParagraphBorders& borders) {
  holder.insert_or_assign("borders", json::write_value(borders, kParagraphBordersJson));
}

// `key` is not checked here either, and a second call with the same key replaces the first side.
void border_style_to_value(json::Object& sides, std::string_view key, const BorderStyle& side) {
  sides.insert_or_assign(key, json::write_value(side, kBorderStyleJson));
}

void list_num_pr_to_value(json::Object& holder, const ListNumPr& num_pr) {
  holder.insert_or_assign("numPr", json::write_value(num_pr, kListNumPrJson));
}

}  // namespace qo::layout
