/*
 * Describes the small box, width, table-position and border records as field tables and builds one
 * JSON codec from each. The first four codecs stand alone; the cell-borders table comes after them
 * because its sides reuse the single-border codec. Floating table positions also have key lookups,
 * which work on the same table as their codec.
 */
#include "layout/input/box_records_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/value.h"
#include "layout/input/field_index.h"
#include "layout/input/layout_codecs.h"

namespace qo::layout {

namespace {

// All four edges are required numbers, unlike the optional rows in the tables below. The zero
// defaults in the struct do not make a missing edge acceptable here.
constexpr json::FieldDesc kBoxEdgesFields[] = {
    json::field<&BoxEdges::top>("top", json::kF64),
    json::field<&BoxEdges::right>("right", json::kF64),
    json::field<&BoxEdges::bottom>("bottom", json::kF64),
    json::field<&BoxEdges::left>("left", json::kF64),
};
constexpr json::RecordDesc kBoxEdgesRecord{"struct BoxEdges", kBoxEdgesFields};

// Both rows pass true as a last argument, which no other table here does; keep that in mind when
// copying rows between tables.
constexpr json::FieldDesc kPreferredWidthFields[] = {
    optional_field<&PreferredWidth::value>("value", kOptionalF64, true),
    optional_field<&PreferredWidth::type>("type", kOptionalString, true),
};
constexpr json::RecordDesc kPreferredWidthRecord{"struct PreferredWidth", kPreferredWidthFields};

using Floating = FloatingTablePosition;
// The row number is what the two match functions return, so "horzAnchor" is 0, "tblpY" is 4 and an
// unknown key is 10. Inserting a row in the middle shifts each later number, and adding one
// anywhere moves the unknown result to 11; callers that switch on these numbers must change with
// it.
constexpr json::FieldDesc kFloatingFields[] = {
    optional_field<&Floating::horz_anchor>("horzAnchor", kOptionalString),
    optional_field<&Floating::tblp_x>("tblpX", kOptionalF64),
    optional_field<&Floating::tblp_x_spec>("tblpXSpec", kOptionalString),
    optional_field<&Floating::vert_anchor>("vertAnchor", kOptionalString),
    optional_field<&Floating::tblp_y>("tblpY", kOptionalF64),
    optional_field<&Floating::tblp_y_spec>("tblpYSpec", kOptionalString),
    optional_field<&Floating::top_from_text>("topFromText", kOptionalF64),
    optional_field<&Floating::right_from_text>("rightFromText", kOptionalF64),
    optional_field<&Floating::bottom_from_text>("bottomFromText", kOptionalF64),
    optional_field<&Floating::left_from_text>("leftFromText", kOptionalF64),
};
constexpr json::RecordDesc kFloatingRecord{"struct FloatingTablePosition", kFloatingFields};

constexpr json::FieldDesc kBorderSpecFields[] = {
    optional_field<&CellBorderSpec::width>("width", kOptionalF64),
    optional_field<&CellBorderSpec::color>("color", kOptionalString),
    optional_field<&CellBorderSpec::style>("style", kOptionalString),
};
constexpr json::RecordDesc kBorderSpecRecord{"struct CellBorderSpec", kBorderSpecFields};

}  // namespace

constinit const json::Codec<BoxEdges> kBoxEdgesJson = json::record_codec<BoxEdges>(kBoxEdgesRecord);
constinit const json::Codec<PreferredWidth> kPreferredWidthJson =
    json::record_codec<PreferredWidth>(kPreferredWidthRecord);
constinit const json::Codec<FloatingTablePosition> kFloatingTablePositionJson =
    json::record_codec<FloatingTablePosition>(kFloatingRecord);
// Also the codec of each side in the cell-borders table below, so a new border member appears in
// both places.
constinit const json::Codec<CellBorderSpec> kCellBorderSpecJson =
    json::record_codec<CellBorderSpec>(kBorderSpecRecord);

namespace {

// A side may be unset, or set to a spec whose width, color and style are all unset. These are
// different states, and CellBorders compares them as unequal.
constexpr auto kOptionalBorderSpec = json::optional_of(kCellBorderSpecJson);
constexpr json::FieldDesc kCellBordersFields[] = {
    optional_field<&CellBorders::top>("top", kOptionalBorderSpec),
    optional_field<&CellBorders::right>("right", kOptionalBorderSpec),
    optional_field<&CellBorders::bottom>("bottom", kOptionalBorderSpec),
    optional_field<&CellBorders::left>("left", kOptionalBorderSpec),
};
constexpr json::RecordDesc kCellBordersRecord{"struct CellBorders", kCellBordersFields};

}  // namespace

constinit const json::Codec<CellBorders> kCellBordersJson = json::record_codec<CellBorders>(kCellBordersRecord);

// The two lookups differ only in the type of the key; sharing kFloatingFields keeps their
// numbering the same.
std::size_t match_floating_table_position_field(std::string_view key) { return field_index(kFloatingFields, key); }
std::size_t match_floating_table_position_field_bytes(std::span<const std::byte> key) {
  return field_index(kFloatingFields, key);
}

}  // namespace qo::layout
