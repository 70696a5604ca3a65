/*
 * Maps table blocks, their rows and their cells to and from JSON through constant tables of field
 * descriptors. The tables are built from the inside out: the cell table makes a cell list codec,
 * which is a field of the row table, whose list codec is in turn a field of the block table. A
 * cell's own blocks go through kLayoutBlockListJson, which is how a table inside a cell is
 * reached. The readers, the writer and the key lookups draw on these tables, so one edited entry
 * affects them all.
 */
#include "layout/input/table_block_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/value.h"
#include "layout/input/block_id_json.h"
#include "layout/input/box_records_json.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_block.h"
#include "layout/input/layout_block_json.h"
#include "layout/input/layout_codecs.h"
#include "layout/input/sdt_group_json.h"

namespace qo::layout {

namespace {

// Shared by all three levels: the cell's and the table's "preferredWidth" and the row's
// "widthBefore" and "widthAfter".
constexpr auto kBoxedTablePreferredWidth = json::boxed_optional_of(kPreferredWidthJson);
constexpr auto kBoxedTableSdtGroups = json::boxed_optional_of(kSdtGroupListJson);

// Positions of the array form that may be missing at its end (the first missing position
// without this flag is the one reported).
constexpr bool kTableFree = true;

constexpr auto kBoxedCellBorders = json::boxed_optional_of(kCellBordersJson);
constexpr auto kBoxedBoxEdges = json::boxed_optional_of(kBoxEdgesJson);

using Cell = TableCell;
// The order of entries is a contract: it gives the positions of the array form and the numbers
// returned by match_table_cell_field, so "textDirection" is 0 and "colSpan" is 3. A cell array
// that stops after 8 values lacks positions 8 to 11, which are free, and is reported at 12,
// "verticalAlign". The last entry is not free, so no shortened cell array is complete.
constexpr json::FieldDesc kTableCellFields[] = {
    optional_field<&Cell::text_direction>("textDirection", kBoxedString, kTableFree),
    json::field<&Cell::id>("id", kBlockIdJson),
    json::field<&Cell::blocks>("blocks", kLayoutBlockListJson),
    optional_field<&Cell::col_span>("colSpan", kOptionalF64),
    optional_field<&Cell::row_span>("rowSpan", kOptionalF64),
    optional_field<&Cell::width>("width", kOptionalF64),
    optional_field<&Cell::width_value>("widthValue", kOptionalF64),
    optional_field<&Cell::width_type>("widthType", kBoxedString),
    optional_field<&Cell::preferred_width>("preferredWidth", kBoxedTablePreferredWidth, kTableFree),
    optional_field<&Cell::grid_start>("gridStart", kOptionalU64, kTableFree),
    optional_field<&Cell::min_content_width>("minContentWidth", kOptionalF64, kTableFree),
    optional_field<&Cell::max_content_width>("maxContentWidth", kOptionalF64, kTableFree),
    optional_field<&Cell::vertical_align>("verticalAlign", kBoxedString),
    optional_field<&Cell::background>("background", kBoxedString),
    optional_field<&Cell::borders>("borders", kBoxedCellBorders),
    optional_field<&Cell::padding>("padding", kBoxedBoxEdges),
    optional_field<&Cell::no_wrap>("noWrap", kOptionalBool),
    optional_field<&Cell::tracked_marker>("trackedMarker", kBoxedValue),
};
constexpr json::RecordDesc kTableCellRecord{"struct TableCell", kTableCellFields};
constexpr auto kTableCellCodec = json::record_codec<TableCell>(kTableCellRecord);

}  // namespace

// Defined outside the unnamed namespace because the header declares it extern. It is constinit, so
// it is ready before dynamic initialization starts and other static objects may refer to it in
// whatever order they are set up.
constinit const json::Codec<std::vector<TableCell>> kTableCellListJson = json::list_of(kTableCellCodec);

namespace {

using Row = TableRow;
// Twelve positions, of which 6 to 9 ("gridBefore" to "widthAfter") are free. An array of 6 values
// therefore passes over those four and is reported at 10, "trackedIns". The free flag matters to
// the array form alone; the member types already make these fields optional.
constexpr json::FieldDesc kTableRowFields[] = {
    json::field<&Row::id>("id", kBlockIdJson),
    json::field<&Row::cells>("cells", kTableCellListJson),
    optional_field<&Row::height>("height", kOptionalF64),
    optional_field<&Row::height_rule>("heightRule", kBoxedString),
    optional_field<&Row::is_header>("isHeader", kOptionalBool),
    optional_field<&Row::cant_split>("cantSplit", kOptionalBool),
    optional_field<&Row::grid_before>("gridBefore", kOptionalU64, kTableFree),
    optional_field<&Row::grid_after>("gridAfter", kOptionalU64, kTableFree),
    optional_field<&Row::width_before>("widthBefore", kBoxedTablePreferredWidth, kTableFree),
    optional_field<&Row::width_after>("widthAfter", kBoxedTablePreferredWidth, kTableFree),
    optional_field<&Row::tracked_ins>("trackedIns", kBoxedValue),
    optional_field<&Row::tracked_del>("trackedDel", kBoxedValue),
};
constexpr json::RecordDesc kTableRowRecord{"struct TableRow", kTableRowFields};
constexpr auto kTableRowCodec = json::record_codec<TableRow>(kTableRowRecord);

}  // namespace

// One codec serves the "rows" field of a table, read_table_rows and table_rows_to_value, so rows
// handled on their own follow the same rules as rows inside a table.
constinit const json::Codec<std::vector<TableRow>> kTableRowListJson = json::list_of(kTableRowCodec);

namespace {

constexpr auto kTableF64List = json::list_of(json::kF64);
constexpr auto kBoxedTableF64List = json::boxed_optional_of(kTableF64List);
constexpr auto kBoxedFloating = json::boxed_optional_of(kFloatingTablePositionJson);

using Table = TableBlock;
// Twenty positions, again in the order the lookups number them. Unlike the first cell field,
// "sdtGroups" at 0 is not free. An array of 7 values skips the free positions 7 to 11 and is
// reported at 12, "justification", while one of 4 values skips only "gridWidths" and is reported
// at 5, "width".
constexpr json::FieldDesc kTableBlockFields[] = {
    optional_field<&Table::sdt_groups>("sdtGroups", kBoxedTableSdtGroups),
    json::field<&Table::id>("id", kBlockIdJson),
    json::field<&Table::rows>("rows", kTableRowListJson),
    optional_field<&Table::column_widths>("columnWidths", kBoxedTableF64List),
    optional_field<&Table::grid_widths>("gridWidths", kBoxedTableF64List, kTableFree),
    optional_field<&Table::width>("width", kOptionalF64),
    optional_field<&Table::width_type>("widthType", kBoxedString),
    optional_field<&Table::preferred_width>("preferredWidth", kBoxedTablePreferredWidth, kTableFree),
    optional_field<&Table::layout_mode>("layoutMode", kBoxedString, kTableFree),
    optional_field<&Table::width_algorithm>("widthAlgorithm", kBoxedString, kTableFree),
    optional_field<&Table::style_cascade>("styleCascade", kBoxedValue, kTableFree),
    optional_field<&Table::background>("background", kBoxedString, kTableFree),
    optional_field<&Table::justification>("justification", kBoxedString),
    optional_field<&Table::bidi>("bidi", kOptionalBool),
    optional_field<&Table::indent>("indent", kOptionalF64),
    optional_field<&Table::floating>("floating", kBoxedFloating),
    optional_field<&Table::compatibility_mode>("compatibilityMode", kOptionalU8, kTableFree),
    optional_field<&Table::cell_margin_left>("cellMarginLeft", kOptionalF64, kTableFree),
    optional_field<&Table::pm_start>("pmStart", kOptionalF64),
    optional_field<&Table::pm_end>("pmEnd", kOptionalF64),
};

}  // namespace

// Kept out of the unnamed namespace so that it matches the extern declaration in the header, while
// the field table it points to stays private.
constexpr json::RecordDesc kTableBlockRecord{"struct TableBlock", kTableBlockFields};
constinit const json::Codec<TableBlock> kTableBlockJson = json::record_codec<TableBlock>(kTableBlockRecord);

json::Result<TableBlock> read_table_block(const json::Content& content) {
  return json::read_content(content, kTableBlockJson);
}
json::Result<std::vector<TableRow>> read_table_rows(const json::Content& content) {
  return json::read_content(content, kTableRowListJson);
}

// The result is the entry's position, or the table's length when no entry matches: "rows" gives 2
// and an unknown key 20. Inserting an entry shifts the numbers after it, so callers that compare
// against fixed numbers must change with it.
std::size_t match_table_block_field(std::string_view key) { return field_index(kTableBlockFields, key); }
std::size_t match_table_row_field(std::string_view key) { return field_index(kTableRowFields, key); }
std::size_t match_table_cell_field(std::string_view key) { return field_index(kTableCellFields, key); }
// For keys held as raw bytes. It searches the same table as the text form, so "blocks" gives 2
// either way.
std::size_t match_table_cell_field_bytes(std::span<const std::byte> key) {
  return field_index(kTableCellFields, key);
}

// The key is spelled out here and must stay equal to the "rows" entry of kTableBlockFields, or the
// written value would not be found when read back.
void table_rows_to_value(json::Object& holder, const std::vector<TableRow>& rows) {
  holder.insert_or_assign("rows", json::write_value(rows, kTableRowListJson));
}

}  // namespace qo::layout
