#pragma once
// JSON form of the small records tables share with other blocks. Readers take buffered content
// that is not null (callers take null as no record); the value writers add one entry to the
// object being built.
#include <cstddef>
#include <span>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/object.h"
#include "layout/input/box_records.h"

namespace qo::layout {

extern const json::Codec<BoxEdges> kBoxEdgesJson;
extern const json::Codec<PreferredWidth> kPreferredWidthJson;
extern const json::Codec<FloatingTablePosition> kFloatingTablePositionJson;
extern const json::Codec<CellBorderSpec> kCellBorderSpecJson;
extern const json::Codec<CellBorders> kCellBordersJson;

// Positional forms: edges four values, a preferred width up to two, a floating position ten, a
// border three and cell borders four.
json::Result<BoxEdges> read_box_edges(const json::Content& content);
json::Result<PreferredWidth> read_preferred_width(const json::Content& content);
json::Result<FloatingTablePosition> read_floating_table_position(const json::Content& content);
json::Result<CellBorderSpec> read_cell_border_spec(const json::Content& content);
json::Result<CellBorders> read_cell_borders(const json::Content& content);

// "horzAnchor" 0 … "leftFromText" 9, any other key 10; the bytes twin maps the same.
std::size_t match_floating_table_position_field(std::string_view key);
std::size_t match_floating_table_position_field_bytes(std::span<const std::byte> key);

void box_edges_to_value(json::Object& holder, std::string_view key, const BoxEdges& edges);
void preferred_width_to_value(json::Object& holder, std::string_view key, const PreferredWidth& width);
// The entry "floating".
void floating_table_position_to_value(json::Object& holder, const FloatingTablePosition& position);
void cell_border_spec_to_value(json::Object& holder, std::string_view key, const CellBorderSpec& border);
// The entry "borders".
void cell_borders_to_value(json::Object& holder, const CellBorders& borders);

}  // namespace qo::layout
