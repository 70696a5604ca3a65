#pragma once
// JSON form of paragraph borders, list numbering and tab stops, with the writers the paragraph
// block writers use for them.
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "layout/input/paragraph_borders.h"

namespace qo::layout {

extern const json::Codec<BorderStyle> kBorderStyleJson;
extern const json::Codec<ParagraphBorders> kParagraphBordersJson;
extern const json::Codec<ListNumPr> kListNumPrJson;
extern const json::Codec<TabStop> kTabStopJson;
extern const json::Codec<std::vector<TabStop>> kTabStopListJson;

// Each reads a value that is not null (the caller takes null as no record).
json::Result<BorderStyle> read_border_style(const json::Content& content);
json::Result<ParagraphBorders> read_paragraph_borders(const json::Content& content);
json::Result<ListNumPr> read_list_num_pr(const json::Content& content);
// A JSON array of tab stops; an empty array is an empty list.
json::Result<std::vector<TabStop>> read_tab_stops(const json::Content& content);

// "top" 0 … "bar" 5, any other key 6.
std::size_t match_paragraph_borders_field(std::string_view key);

// Compact text: one tab stop object; one border side as `key` and its object, after a comma
// when the object has entries before it.
void write_tab_stop(json::Emitter& out, const TabStop& stop);
void write_border_style_entry(json::Emitter& out, std::string_view key, const BorderStyle& side);

// Value trees: the entries "tabs", "borders" and "numPr" of `holder`; one side under `key`.
void tab_stops_to_value(json::Object& holder, const std::vector<TabStop>& stops);
void paragraph_borders_to_value(json::Object& holder, const ParagraphBorders& borders);
void border_style_to_value(json::Object& sides, std::string_view key, const BorderStyle& side);
void list_num_pr_to_value(json::Object& holder, const ListNumPr& num_pr);

}  // namespace qo::layout
