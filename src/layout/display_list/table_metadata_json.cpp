/*
 * Builds the JSON codecs for a primitive's ties to a table: one for the cell it was painted for,
 * one for the table and its run of rows. Each is a field table wrapped in a record and then in an
 * exported codec. The two do not refer to each other, so either can change alone.
 */
#include "layout/display_list/codec_fields.h"
#include "layout/display_list/display_codecs.h"

namespace qo::display {

namespace {

// Position and spans are required even though the struct starts them at 0, so a missing span is
// not taken as 0. The other flags and the border ownership are optional booleans, where none and
// false are different states that `operator==` tells apart.
constexpr json::FieldDesc kCellFields[] = {
    required_field<&TableCellRef::row>("row", json::kU64),
    required_field<&TableCellRef::col>("col", json::kU64),
    required_field<&TableCellRef::row_span>("rowSpan", json::kU64),
    required_field<&TableCellRef::col_span>("colSpan", json::kU64),
    optional_field<&TableCellRef::continuation>("continuation", kOptionalBool),
    optional_field<&TableCellRef::cell_id>("cellId", kOptionalString),
    optional_field<&TableCellRef::is_header>("isHeader", kOptionalBool),
    optional_field<&TableCellRef::repeated_header>("repeatedHeader", kOptionalBool),
    optional_field<&TableCellRef::no_wrap>("noWrap", kOptionalBool),
    list_field<&TableCellRef::header_ids>("headerIds", kStringList),
    optional_field<&TableCellRef::owns_top_border>("ownsTopBorder", kOptionalBool),
    optional_field<&TableCellRef::owns_right_border>("ownsRightBorder", kOptionalBool),
    optional_field<&TableCellRef::owns_bottom_border>("ownsBottomBorder", kOptionalBool),
    optional_field<&TableCellRef::owns_left_border>("ownsLeftBorder", kOptionalBool),
};
constexpr json::RecordDesc kCellRecord{"struct TableCellRef", kCellFields};

// The id, the row range and the two counts are required. `headerRowCount` is optional, so an
// explicit 0 stays distinct from a count that was not given. `parentTableId` holds only an id, not
// a nested table record.
constexpr json::FieldDesc kTableFields[] = {
    required_field<&TableMetadata::table_id>("tableId", json::kString),
    required_field<&TableMetadata::row_start>("rowStart", json::kU64),
    required_field<&TableMetadata::row_end>("rowEnd", json::kU64),
    required_field<&TableMetadata::row_count>("rowCount", json::kU64),
    required_field<&TableMetadata::column_count>("columnCount", json::kU64),
    optional_field<&TableMetadata::header_row_count>("headerRowCount", kOptionalU64),
    optional_field<&TableMetadata::caption>("caption", kOptionalString),
    optional_field<&TableMetadata::description>("description", kOptionalString),
    optional_field<&TableMetadata::parent_table_id>("parentTableId", kOptionalString),
};
constexpr json::RecordDesc kTableRecord{"struct TableMetadata", kTableFields};

}  // namespace

// The template argument must be the struct whose member pointers fill the record's table, as the
// record itself names that struct only in its text.
constinit const json::Codec<TableCellRef> kTableCellRefJson = json::record_codec<TableCellRef>(kCellRecord);
constinit const json::Codec<TableMetadata> kTableMetadataJson = json::record_codec<TableMetadata>(kTableRecord);

}  // namespace qo::display
