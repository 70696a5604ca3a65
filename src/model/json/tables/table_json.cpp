/*
 * Builds the JSON codecs for tables from the inside out: the cell codec feeds the row's cell list,
 * the row codec feeds the table's row list, and block content controls get a record of their own.
 * Cells and content controls hold block lists, and tables are themselves block content, so reading
 * or writing one table can come back to these codecs for a nested one. The file holds only
 * constant descriptions; the generic record codec does the work.
 */
#include "model/json/tables/table_json.h"

#include "model/json/content/block_content_json.h"
#include "model/json/support/codec_helpers.h"
#include "model/json/support/formatting_codecs.h"
#include "model/json/content/sdt_properties_json.h"

namespace qo::model {

namespace {

// The list and its optional wrapper are separate named codecs, here and below, because the wrapper
// is built on the list. An absent list and an empty one are different values: the first is an
// optional without a vector, the second a vector of size 0.
constexpr json::Codec<std::vector<TableCellPropertyChange>> kCellChanges =
    json::list_of(formatting::kTableCellPropertyChange);
constexpr json::Codec<std::optional<std::vector<TableCellPropertyChange>>> kOptionalCellChanges =
    json::optional_of(kCellChanges);
constexpr json::Codec<std::vector<TableRowPropertyChange>> kRowChanges =
    json::list_of(formatting::kTableRowPropertyChange);
constexpr json::Codec<std::optional<std::vector<TableRowPropertyChange>>> kOptionalRowChanges =
    json::optional_of(kRowChanges);
constexpr json::Codec<std::vector<TablePropertyChange>> kTableChanges =
    json::list_of(formatting::kTablePropertyChange);
constexpr json::Codec<std::optional<std::vector<TablePropertyChange>>> kOptionalTableChanges =
    json::optional_of(kTableChanges);
// Serves both cells and rows, so the two members must keep the same OwnedOptional type.
constexpr json::Codec<OwnedOptional<TableStructuralChangeInfo>> kOptionalStructuralChange =
    codecs::owned_optional_of(formatting::kTableStructuralChangeInfo);
// Cell formatting is held in a SharedOptional, unlike row and table formatting, which are
// OwnedOptional. The codec must match the member's holder.
constexpr json::Codec<SharedOptional<TableCellFormatting>> kOptionalCellFormatting =
    codecs::shared_optional_of(formatting::kTableCellFormatting);
constexpr json::Codec<OwnedOptional<TableRowFormatting>> kOptionalRowFormatting =
    codecs::owned_optional_of(formatting::kTableRowFormatting);
constexpr json::Codec<OwnedOptional<TableFormatting>> kOptionalTableFormatting =
    codecs::owned_optional_of(formatting::kTableFormatting);
// Only the list as a whole is optional. Its elements are plain numbers, so [100, null] fails while
// a null in place of the list means no widths.
constexpr json::Codec<std::vector<double>> kWidthList = json::list_of(json::kF64);
constexpr json::Codec<std::optional<std::vector<double>>> kOptionalWidths = json::optional_of(kWidthList);

constexpr json::FieldDesc kTableCellFields[] = {
    codecs::required_field<&TableCell::type>("type", json::kString),
    optional_field<&TableCell::formatting>("formatting", kOptionalCellFormatting),
    optional_field<&TableCell::property_changes>("propertyChanges", kOptionalCellChanges),
    optional_field<&TableCell::structural_change>("structuralChange", kOptionalStructuralChange),
    codecs::required_field<&TableCell::content>("content", kBlockListJson),
};
constexpr json::RecordDesc kTableCellRecord{"struct TableCell", kTableCellFields};

}  // namespace

// The unnamed namespace is closed around this definition and reopened after it, since the codec
// has external linkage through the header.
constinit const json::Codec<TableCell> kTableCellJson = json::record_codec<TableCell>(kTableCellRecord);

namespace {

// kTableCellJson is constinit and not constexpr, so this constexpr codec can refer to it only by
// address and never reads its contents at compile time.
constexpr json::Codec<std::vector<TableCell>> kCellList = json::list_of(kTableCellJson);

constexpr json::FieldDesc kTableRowFields[] = {
    codecs::required_field<&TableRow::type>("type", json::kString),
    optional_field<&TableRow::formatting>("formatting", kOptionalRowFormatting),
    optional_field<&TableRow::property_changes>("propertyChanges", kOptionalRowChanges),
    optional_field<&TableRow::structural_change>("structuralChange", kOptionalStructuralChange),
    codecs::required_field<&TableRow::cells>("cells", kCellList),
};
constexpr json::RecordDesc kTableRowRecord{"struct TableRow", kTableRowFields};

}  // namespace

constinit const json::Codec<TableRow> kTableRowJson = json::record_codec<TableRow>(kTableRowRecord);

namespace {

constexpr json::Codec<std::vector<TableRow>> kRowList = json::list_of(kTableRowJson);

constexpr json::FieldDesc kTableFields[] = {
    codecs::required_field<&Table::type>("type", json::kString),
    optional_field<&Table::formatting>("formatting", kOptionalTableFormatting),
    optional_field<&Table::property_changes>("propertyChanges", kOptionalTableChanges),
    optional_field<&Table::column_widths>("columnWidths", kOptionalWidths),
    codecs::required_field<&Table::rows>("rows", kRowList),
};
constexpr json::RecordDesc kTableRecord{"struct Table", kTableFields};

constexpr json::FieldDesc kBlockSdtFields[] = {
    codecs::required_field<&BlockSdt::type>("type", json::kString),
    codecs::required_field<&BlockSdt::properties>("properties", kSdtPropertiesJson),
    codecs::required_field<&BlockSdt::content>("content", kBlockListJson),
};
constexpr json::RecordDesc kBlockSdtRecord{"struct BlockSdt", kBlockSdtFields};

}  // namespace

constinit const json::Codec<Table> kTableJson = json::record_codec<Table>(kTableRecord);
constinit const json::Codec<BlockSdt> kBlockSdtJson = json::record_codec<BlockSdt>(kBlockSdtRecord);

}  // namespace qo::model
