/*
 * Builds the JSON codecs of tables and block SDTs from constant field tables. The order is
 * bottom-up, cell then row then table, because each list codec stores the address of its element
 * codec and each field table the addresses of its field codecs. Cells and block SDTs both hold
 * their content through the shared block list codec, which is where the nesting goes on.
 */
#include "parse/model/table_json.h"

#include "parse/model/block_content_json.h"
#include "parse/model/codec_helpers.h"
#include "parse/model/neighbour_codecs.h"
#include "parse/model/sdt_properties_json.h"

namespace qo::model {

using namespace codecs;

namespace {

// The change lists come in pairs, a list codec and an optional around it. The pair keeps "no list"
// (none, left out on writing) distinct from an empty list, which is written as [].
constexpr Codec<std::vector<TableCellPropertyChange>> kCellChanges =
    list_codec(neighbours::kTableCellPropertyChange);
constexpr Codec<std::optional<std::vector<TableCellPropertyChange>>> kOptionalCellChanges =
    optional_codec(kCellChanges);
constexpr Codec<std::vector<TableRowPropertyChange>> kRowChanges =
    list_codec(neighbours::kTableRowPropertyChange);
constexpr Codec<std::optional<std::vector<TableRowPropertyChange>>> kOptionalRowChanges =
    optional_codec(kRowChanges);
constexpr Codec<std::vector<TablePropertyChange>> kTableChanges =
    list_codec(neighbours::kTablePropertyChange);
constexpr Codec<std::optional<std::vector<TablePropertyChange>>> kOptionalTableChanges =
    optional_codec(kTableChanges);
// Shared by the cell and row tables below, so a change here alters the form of both.
constexpr Codec<std::optional<TableStructuralChangeInfo>> kOptionalStructuralChange =
    optional_codec(neighbours::kTableStructuralChangeInfo);
constexpr Codec<std::optional<TableCellFormatting>> kOptionalCellFormatting =
    optional_codec(neighbours::kTableCellFormatting);
constexpr Codec<std::optional<TableRowFormatting>> kOptionalRowFormatting =
    optional_codec(neighbours::kTableRowFormatting);
constexpr Codec<std::optional<TableFormatting>> kOptionalTableFormatting =
    optional_codec(neighbours::kTableFormatting);
// Widths are read as doubles: [120.5, 80] gives two entries in that order, and the first element
// that is not readable as a number fails the whole list.
constexpr Codec<std::vector<double>> kWidthList = list_codec(json::kF64);
constexpr Codec<std::optional<std::vector<double>>> kOptionalWidths = optional_codec(kWidthList);

// Unlike a run's kind tag, "type" is a plain string stored in the record, so this table does not
// check its text and writes back what the record holds. The optional members accept null or a
// missing key as none; "type" and "content" are required.
constexpr json::FieldDesc kCellFields[] = {
    required_field<&TableCell::type>("type", json::kString),
    optional_field<&TableCell::formatting>("formatting", kOptionalCellFormatting),
    optional_field<&TableCell::property_changes>("propertyChanges", kOptionalCellChanges),
    optional_field<&TableCell::structural_change>("structuralChange", kOptionalStructuralChange),
    required_field<&TableCell::content>("content", kBlockListJson),
};
constexpr json::RecordDesc kCellRecord{"struct TableCell", kCellFields};

}  // namespace

// Has to come before the cell list, which takes its address for use in the row's "cells" field.
constexpr Codec<TableCell> kTableCellJson = json::record_codec<TableCell>(kCellRecord);

namespace {

constexpr Codec<std::vector<TableCell>> kCellList = list_codec(kTableCellJson);

constexpr json::FieldDesc kRowFields[] = {
    required_field<&TableRow::type>("type", json::kString),
    optional_field<&TableRow::formatting>("formatting", kOptionalRowFormatting),
    optional_field<&TableRow::property_changes>("propertyChanges", kOptionalRowChanges),
    optional_field<&TableRow::structural_change>("structuralChange", kOptionalStructuralChange),
    required_field<&TableRow::cells>("cells", kCellList),
};
constexpr json::RecordDesc kRowRecord{"struct TableRow", kRowFields};

}  // namespace

constexpr Codec<TableRow> kTableRowJson = json::record_codec<TableRow>(kRowRecord);

namespace {

// Rows are read in order into the vector, and read_list returns at the first row that fails, so a
// bad row is reported and not dropped.
constexpr Codec<std::vector<TableRow>> kRowList = list_codec(kTableRowJson);

constexpr json::FieldDesc kTableFields[] = {
    required_field<&Table::type>("type", json::kString),
    optional_field<&Table::formatting>("formatting", kOptionalTableFormatting),
    optional_field<&Table::property_changes>("propertyChanges", kOptionalTableChanges),
    optional_field<&Table::column_widths>("columnWidths", kOptionalWidths),
    required_field<&Table::rows>("rows", kRowList),
};
constexpr json::RecordDesc kTableRecord{"struct Table", kTableFields};

// All three members are required, so a block SDT without properties or content is refused instead
// of being filled with defaults.
constexpr json::FieldDesc kBlockSdtFields[] = {
    required_field<&BlockSdt::type>("type", json::kString),
    required_field<&BlockSdt::properties>("properties", kSdtPropertiesJson),
    required_field<&BlockSdt::content>("content", kBlockListJson),
};
constexpr json::RecordDesc kBlockSdtRecord{"struct BlockSdt", kBlockSdtFields};

}  // namespace

constexpr Codec<Table> kTableJson = json::record_codec<Table>(kTableRecord);
constexpr Codec<BlockSdt> kBlockSdtJson = json::record_codec<BlockSdt>(kBlockSdtRecord);

}  // namespace qo::model
