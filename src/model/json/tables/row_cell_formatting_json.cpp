/*
 * Maps three formatting records to JSON through constexpr field tables that pair a member with its
 * key and codec. record_codec turns a table into an exported codec; the key matchers search the
 * same tables, and the entry helpers go through the exported codecs. A new table row therefore
 * reaches the reader, the writers and the matcher together, and its place also sets the member's
 * index. The conditional style is defined first because the row and cell tables both hold it as a
 * member.
 */
#include "model/json/tables/row_cell_formatting_json.h"

#include "common/json/codec_impl.h"
#include "model/json/support/codec_helpers.h"
#include "model/json/formatting/borders_json.h"
#include "model/json/support/field_match.h"
#include "model/json/support/member_json.h"
#include "model/json/support/optional_member_json.h"
#include "model/json/tables/table_measurement_json.h"
#include "model/json/formatting/underline_shading_json.h"

namespace qo::model {

namespace {

// optional_field takes a codec of exactly the member's type, so a member whose type changes needs
// another of these constants.
constexpr auto kRowCellFormattingF64 = json::optional_of(json::kF64);
// Text members such as heightRule and vMerge are plain strings; no list of permitted words is
// checked here.
constexpr auto kRowCellFormattingText = json::optional_of(json::kString);
// A flag has three states. False is a present value and is written as false; only an absent flag
// is left out, so the two stay distinct after a round trip.
constexpr auto kFlag = json::optional_of(json::kBool);

using C = ConditionalFormatStyle;
// Declaration order, not the order of the w:cnfStyle bit string (which puts vertical bands first).
constexpr json::FieldDesc kConditionalFields[] = {
    optional_field<&C::first_row>("firstRow", kFlag),       optional_field<&C::last_row>("lastRow", kFlag),
    optional_field<&C::first_column>("firstColumn", kFlag), optional_field<&C::last_column>("lastColumn", kFlag),
    optional_field<&C::odd_h_band>("oddHBand", kFlag),      optional_field<&C::even_h_band>("evenHBand", kFlag),
    optional_field<&C::odd_v_band>("oddVBand", kFlag),      optional_field<&C::even_v_band>("evenVBand", kFlag),
    optional_field<&C::nw_cell>("nwCell", kFlag),           optional_field<&C::ne_cell>("neCell", kFlag),
    optional_field<&C::sw_cell>("swCell", kFlag),           optional_field<&C::se_cell>("seCell", kFlag),
};
constexpr json::RecordDesc kConditionalRecord{"struct ConditionalFormatStyle", kConditionalFields};

}  // namespace

// constinit makes the compiler build the codec before any dynamic initialization, so constants in
// other files that hold its address can be used during start-up.
constinit const json::Codec<ConditionalFormatStyle> kConditionalFormatStyleJson =
    json::record_codec<ConditionalFormatStyle>(kConditionalRecord);

namespace {

// These wrappers may take only the address of the inner codec: neither kTableMeasurementJson nor
// the codec above is constexpr, so reading a field of it here would not compile.
constexpr auto kMeasurement = json::optional_of(kTableMeasurementJson);
constexpr auto kConditional = json::optional_of(kConditionalFormatStyleJson);
// Borders, margins and shading sit in OwnedOptional members, which need the boxed codec; their
// JSON looks the same as that of a plain optional.
constexpr auto kRowCellFormattingBorders = codecs::owned_optional_of(kBordersJson);
constexpr auto kMargins = codecs::owned_optional_of(kCellMarginsJson);
constexpr auto kRowCellFormattingShading = codecs::owned_optional_of(kShadingPropertiesJson);

using R = TableRowFormatting;
constexpr json::FieldDesc kRowFields[] = {
    optional_field<&R::height>("height", kMeasurement),
    optional_field<&R::height_rule>("heightRule", kRowCellFormattingText),
    optional_field<&R::header>("header", kFlag),
    optional_field<&R::cant_split>("cantSplit", kFlag),
    optional_field<&R::justification>("justification", kRowCellFormattingText),
    optional_field<&R::hidden>("hidden", kFlag),
    optional_field<&R::conditional_format>("conditionalFormat", kConditional),
    optional_field<&R::grid_before>("gridBefore", kRowCellFormattingF64),
    optional_field<&R::grid_after>("gridAfter", kRowCellFormattingF64),
    optional_field<&R::width_before>("widthBefore", kMeasurement),
    optional_field<&R::width_after>("widthAfter", kMeasurement),
};
constexpr json::RecordDesc kRowRecord{"struct TableRowFormatting", kRowFields};

using Cell = TableCellFormatting;
constexpr json::FieldDesc kCellFields[] = {
    optional_field<&Cell::width>("width", kMeasurement),
    optional_field<&Cell::borders>("borders", kRowCellFormattingBorders),
    optional_field<&Cell::margins>("margins", kMargins),
    optional_field<&Cell::shading>("shading", kRowCellFormattingShading),
    optional_field<&Cell::vertical_align>("verticalAlign", kRowCellFormattingText),
    optional_field<&Cell::text_direction>("textDirection", kRowCellFormattingText),
    optional_field<&Cell::grid_span>("gridSpan", kRowCellFormattingF64),
    optional_field<&Cell::v_merge>("vMerge", kRowCellFormattingText),
    optional_field<&Cell::fit_text>("fitText", kFlag),
    optional_field<&Cell::no_wrap>("noWrap", kFlag),
    optional_field<&Cell::hide_mark>("hideMark", kFlag),
    optional_field<&Cell::conditional_format>("conditionalFormat", kConditional),
};
constexpr json::RecordDesc kCellRecord{"struct TableCellFormatting", kCellFields};

}  // namespace

constinit const json::Codec<TableRowFormatting> kTableRowFormattingJson =
    json::record_codec<TableRowFormatting>(kRowRecord);
constinit const json::Codec<TableCellFormatting> kTableCellFormattingJson =
    json::record_codec<TableCellFormatting>(kCellRecord);

// "height" gives 0, "widthAfter" gives 10, and "Height" gives 11, the field count, because case
// matters.
std::size_t match_table_row_formatting_field(std::string_view key) { return field_index(kRowFields, key); }
// Indexes belong to one table only: "conditionalFormat" is 11 here but 6 in the row table.
std::size_t match_table_cell_formatting_field(std::string_view key) { return field_index(kCellFields, key); }
std::size_t match_conditional_format_style_field(std::string_view key) {
  return field_index(kConditionalFields, key);
}

// An earlier value under the same key is replaced. An absent record still leaves an explicit null,
// unlike absent members inside the record, which are left out.
void table_row_formatting_to_value(json::Object& holder, std::string_view key,
                                   const std::optional<TableRowFormatting>& formatting) {
  insert_optional_member(holder, key, formatting, kTableRowFormattingJson);
}
void table_cell_formatting_to_value(json::Object& holder, std::string_view key,
                                    const std::optional<TableCellFormatting>& formatting) {
  insert_optional_member(holder, key, formatting, kTableCellFormattingJson);
}
void write_table_cell_formatting_json(json::Emitter& out, std::string_view key,
                                      const std::optional<TableCellFormatting>& formatting) {
  write_optional_member(out, key, formatting, kTableCellFormattingJson);
}
// Writes the record alone, without a key or a null case, for a caller that has already placed the
// output where a value belongs.
void write_table_cell_formatting_json(json::Emitter& out, const TableCellFormatting& formatting) {
  json::write_to(out, formatting, kTableCellFormattingJson);
}

// The key is fixed to the one that the row and cell tables use. An absent style is written here as
// null, whereas those records leave the member out.
void write_conditional_format_style_json(json::Emitter& out, const std::optional<ConditionalFormatStyle>& style) {
  write_optional_member(out, "conditionalFormat", style, kConditionalFormatStyleJson);
}

}  // namespace qo::model
