/*
 * Maps a table's formatting, with its nested look and floating-position records, to and from JSON
 * through constant field tables instead of hand-written parsing. A table pairs each key with a
 * struct member and a value codec, a record descriptor names the table, and the record codec built
 * on it does the work for the read, insert and write functions at the end. The key matchers search
 * the same tables, so the position of an entry matters as much as its key. No state is kept
 * between calls.
 */
#include "model/json/tables/table_formatting_json.h"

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

// Wrapping the plain codecs in optional_of gives them std::optional as their value type, so 0,
// false and an empty string stay distinct from a member that is not set.
constexpr auto kTableFormattingF64 = json::optional_of(json::kF64);
constexpr auto kText = json::optional_of(json::kString);
constexpr auto kTableFormattingFlag = json::optional_of(json::kBool);

// firstColumn comes before firstRow here, unlike the conditional-format flags.
constexpr json::FieldDesc kLookFields[] = {
    optional_field<&TableLook::first_column>("firstColumn", kTableFormattingFlag),
    optional_field<&TableLook::first_row>("firstRow", kTableFormattingFlag),
    optional_field<&TableLook::last_column>("lastColumn", kTableFormattingFlag),
    optional_field<&TableLook::last_row>("lastRow", kTableFormattingFlag),
    optional_field<&TableLook::no_h_band>("noHBand", kTableFormattingFlag),
    optional_field<&TableLook::no_v_band>("noVBand", kTableFormattingFlag),
    optional_field<&TableLook::value>("value", kText),
};
constexpr json::RecordDesc kLookRecord{"struct TableLook", kLookFields};

using F = FloatingTableProperties;
// Positions in this table are what match_floating_table_properties_field returns: "horzAnchor" is
// 0, "tblpXSpec" is 3 and an unknown key gives 10. Moving an entry changes those numbers and the
// order of the array form.
constexpr json::FieldDesc kFloatingFields[] = {
    optional_field<&F::horz_anchor>("horzAnchor", kText),
    optional_field<&F::vert_anchor>("vertAnchor", kText),
    optional_field<&F::tblp_x>("tblpX", kTableFormattingF64),
    optional_field<&F::tblp_x_spec>("tblpXSpec", kText),
    optional_field<&F::tblp_y>("tblpY", kTableFormattingF64),
    optional_field<&F::tblp_y_spec>("tblpYSpec", kText),
    optional_field<&F::top_from_text>("topFromText", kTableFormattingF64),
    optional_field<&F::bottom_from_text>("bottomFromText", kTableFormattingF64),
    optional_field<&F::left_from_text>("leftFromText", kTableFormattingF64),
    optional_field<&F::right_from_text>("rightFromText", kTableFormattingF64),
};
constexpr json::RecordDesc kFloatingRecord{"struct FloatingTableProperties", kFloatingFields};

}  // namespace

// The header declares these codecs extern, so they must stand outside the unnamed namespace;
// inside it they would be separate objects. constinit makes the build fail if they ever needed
// run-time initialisation, so static initialisers elsewhere can use them in any order.
constinit const json::Codec<TableLook> kTableLookJson = json::record_codec<TableLook>(kLookRecord);
constinit const json::Codec<FloatingTableProperties> kFloatingTablePropertiesJson =
    json::record_codec<FloatingTableProperties>(kFloatingRecord);

namespace {

using T = TableFormatting;
constexpr auto kTableFormattingMeasurement = json::optional_of(kTableMeasurementJson);
// The wrapper has to follow the member's type: borders, margins, shading and floating are
// OwnedOptional, while width and look are std::optional. Changing how TableFormatting holds a
// member means changing its codec here as well.
constexpr auto kTableFormattingBorders = codecs::owned_optional_of(kBordersJson);
constexpr auto kTableFormattingMargins = codecs::owned_optional_of(kCellMarginsJson);
constexpr auto kLook = json::optional_of(kTableLookJson);
constexpr auto kTableFormattingShading = codecs::owned_optional_of(kShadingPropertiesJson);
constexpr auto kFloating = codecs::owned_optional_of(kFloatingTablePropertiesJson);

constexpr json::FieldDesc kTableFormattingFields[] = {
    optional_field<&T::width>("width", kTableFormattingMeasurement),
    optional_field<&T::justification>("justification", kText),
    optional_field<&T::cell_spacing>("cellSpacing", kTableFormattingMeasurement),
    optional_field<&T::indent>("indent", kTableFormattingMeasurement),
    optional_field<&T::borders>("borders", kTableFormattingBorders),
    optional_field<&T::cell_margins>("cellMargins", kTableFormattingMargins),
    optional_field<&T::layout>("layout", kText),
    optional_field<&T::style_id>("styleId", kText),
    optional_field<&T::look>("look", kLook),
    optional_field<&T::shading>("shading", kTableFormattingShading),
    optional_field<&T::overlap>("overlap", kText),
    optional_field<&T::floating>("floating", kFloating),
    optional_field<&T::bidi>("bidi", kTableFormattingFlag),
    optional_field<&T::style_row_band_size>("styleRowBandSize", kTableFormattingF64),
    optional_field<&T::style_col_band_size>("styleColBandSize", kTableFormattingF64),
};
// Catches an entry added or dropped without the count being revisited; two swapped entries still
// pass.
static_assert(std::size(kTableFormattingFields) == 15);
constexpr json::RecordDesc kTableFormattingRecord{"struct TableFormatting", kTableFormattingFields};

}  // namespace

constinit const json::Codec<TableFormatting> kTableFormattingJson = json::record_codec<TableFormatting>(kTableFormattingRecord);

json::Result<TableFormatting> read_table_formatting_from_content(const json::Content& content) {
  return json::read_content(content, kTableFormattingJson);
}

// "width" gives 0, "styleColBandSize" 14 and an unknown key 15, so compare the result with the
// count before indexing with it.
std::size_t match_table_formatting_field(std::string_view key) { return field_index(kTableFormattingFields, key); }
std::size_t match_table_look_field(std::string_view key) { return field_index(kLookFields, key); }
std::size_t match_floating_table_properties_field(std::string_view key) {
  return field_index(kFloatingFields, key);
}

void table_formatting_to_value(json::Object& holder, std::string_view key,
                               const std::optional<TableFormatting>& formatting) {
  insert_optional_member(holder, key, formatting, kTableFormattingJson);
}

void write_table_formatting_json(json::Emitter& out, std::string_view key,
                                 const std::optional<TableFormatting>& formatting) {
  write_optional_member(out, key, formatting, kTableFormattingJson);
}

// Emits the record without a key, so the caller must already have brought the emitter to a place
// where a value is due.
void write_table_formatting_json(json::Emitter& out, const TableFormatting& formatting) {
  json::write_to(out, formatting, kTableFormattingJson);
}

}  // namespace qo::model
