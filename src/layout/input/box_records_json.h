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

// "horzAnchor" 0 … "leftFromText" 9, any other key 10; the bytes twin maps the same.
std::size_t match_floating_table_position_field(std::string_view key);
std::size_t match_floating_table_position_field_bytes(std::span<const std::byte> key);

}  // namespace qo::layout
