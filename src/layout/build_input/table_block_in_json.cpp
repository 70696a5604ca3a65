/*
 * Describes in constant tables how buffered JSON becomes a table block. The descriptions are built
 * from the inside out, with borders, padding and change markers before cells, then rows, then the
 * table, since a codec has to be declared before the record that refers to it. Cells read their
 * content with the block list codec, through which a table can stand inside a cell. What the
 * header exports is the table's record description, not a finished codec, for the block union to
 * use.
 */
#include "layout/build_input/table_block_in_json.h"

#include "common/json/codec_impl.h"
#include "common/owned_box.h"
#include "layout/build_input/block_in_json.h"
#include "layout/build_input/paragraph_block_in_json.h"
#include "layout/build_input/sdt_group_in_json.h"
#include "layout/display_list/codec_fields.h"
#include "layout/input/box_records_json.h"
#include "layout/input/field_index.h"

namespace qo::build_input {

using display::defaulted_field;
using display::kOptionalBool;
using display::kOptionalF64;
using display::kOptionalString;
using display::kOptionalU32;
using display::kOptionalU8;
using display::optional_field;
using display::required_field;

// Every key may be left out of the object form, but the positional form must hold all ten.
template <auto Member>
constexpr json::FieldDesc positioned_field(std::string_view key, const json::Codec<display::MemberOf<Member>>& codec) {
  // Presence::Optional serves the object form: {"tblpX": 12} fills one member and leaves the other
  // nine empty, while an array of nine values is refused. The codec parameter is typed from the
  // member, so a member's type and its codec have to change together.
  return json::field<Member>(key, codec, json::Presence::Optional, json::OnWrite::OmitIfAbsent, false);
}

// This order is also the order of the positional form, with horzAnchor first and leftFromText
// tenth. Swapping two entries of the same type still compiles but changes what an array means.
constexpr json::FieldDesc kFloatingTablePositionFields[] = {
    positioned_field<&FloatingTablePosition::horz_anchor>("horzAnchor", kOptionalString),
    positioned_field<&FloatingTablePosition::tblp_x>("tblpX", kOptionalF64),
    positioned_field<&FloatingTablePosition::tblp_x_spec>("tblpXSpec", kOptionalString),
    positioned_field<&FloatingTablePosition::vert_anchor>("vertAnchor", kOptionalString),
    positioned_field<&FloatingTablePosition::tblp_y>("tblpY", kOptionalF64),
    positioned_field<&FloatingTablePosition::tblp_y_spec>("tblpYSpec", kOptionalString),
    positioned_field<&FloatingTablePosition::top_from_text>("topFromText", kOptionalF64),
    positioned_field<&FloatingTablePosition::right_from_text>("rightFromText", kOptionalF64),
    positioned_field<&FloatingTablePosition::bottom_from_text>("bottomFromText", kOptionalF64),
    positioned_field<&FloatingTablePosition::left_from_text>("leftFromText", kOptionalF64),
};
constexpr json::RecordDesc kFloatingTablePositionDesc{"struct FloatingTablePosition", kFloatingTablePositionFields};
constinit const json::Codec<FloatingTablePosition> kFloatingTablePositionJson =
    json::record_codec<FloatingTablePosition>(kFloatingTablePositionDesc);
constinit const json::Codec<OwnedBox<FloatingTablePosition>> kBoxedFloatingTablePositionJson =
    json::boxed_optional_of(kFloatingTablePositionJson);

// The four edges are optional on their own, so borders can be present with some or all of their
// edges empty.
constexpr json::FieldDesc kCellBordersInFields[] = {
    optional_field<&CellBordersIn::top>("top", kOptionalBorderEdgeInJson),
    optional_field<&CellBordersIn::right>("right", kOptionalBorderEdgeInJson),
    optional_field<&CellBordersIn::bottom>("bottom", kOptionalBorderEdgeInJson),
    optional_field<&CellBordersIn::left>("left", kOptionalBorderEdgeInJson),
};
constexpr json::RecordDesc kCellBordersInDesc{"struct CellBordersIn", kCellBordersInFields};
constinit const json::Codec<CellBordersIn> kCellBordersInJson = json::record_codec<CellBordersIn>(kCellBordersInDesc);
constinit const json::Codec<OwnedBox<CellBordersIn>> kBoxedCellBordersInJson = json::boxed_optional_of(kCellBordersInJson);

constexpr json::FieldDesc kCellPaddingInFields[] = {
    optional_field<&CellPaddingIn::top>("top", kOptionalF64),
    optional_field<&CellPaddingIn::right>("right", kOptionalF64),
    optional_field<&CellPaddingIn::bottom>("bottom", kOptionalF64),
    optional_field<&CellPaddingIn::left>("left", kOptionalF64),
};
constexpr json::RecordDesc kCellPaddingInDesc{"struct CellPaddingIn", kCellPaddingInFields};
constinit const json::Codec<CellPaddingIn> kCellPaddingInJson = json::record_codec<CellPaddingIn>(kCellPaddingInDesc);
// TableCellIn holds padding in a std::optional and borders in an OwnedBox, so the two need
// different wrappers around their record codecs.
constinit const json::Codec<std::optional<CellPaddingIn>> kOptionalCellPaddingInJson =
    json::optional_of(kCellPaddingInJson);

// The description holds names and nothing else, so position is what links them to CellMarkerKind:
// "del" stands at 1, the value of CellMarkerKind::Del. A new kind has to take the same place in
// both.
constexpr std::string_view kCellMarkerKindNames[] = {"ins", "del", "merge"};
constexpr json::EnumDesc kCellMarkerKindDesc{kCellMarkerKindNames};
constinit const json::Codec<CellMarkerKind> kCellMarkerKindJson = json::enum_codec<CellMarkerKind>(kCellMarkerKindDesc);

// Both keys are required, although kind has a default in the struct: a marker without its revision
// info is an error, not a marker with empty info.
constexpr json::FieldDesc kCellMarkerInFields[] = {
    required_field<&CellMarkerIn::kind>("kind", kCellMarkerKindJson),
    required_field<&CellMarkerIn::info>("info", kRevisionInfoInJson),
};
constexpr json::RecordDesc kCellMarkerInDesc{"struct CellMarkerIn", kCellMarkerInFields};
constinit const json::Codec<CellMarkerIn> kCellMarkerInJson = json::record_codec<CellMarkerIn>(kCellMarkerInDesc);
constinit const json::Codec<std::optional<CellMarkerIn>> kOptionalCellMarkerInJson = json::optional_of(kCellMarkerInJson);

// colSpan and rowSpan are read as unsigned 32-bit numbers with no further limit, so 0 or a huge
// span reaches the code that uses the cell. The codec for blocks leads back to table blocks, which
// is how nested tables are read.
constexpr json::FieldDesc kTableCellInFields[] = {
    optional_field<&TableCellIn::text_direction>("textDirection", kOptionalString),
    defaulted_field<&TableCellIn::blocks>("blocks", kBlockInListJson),
    optional_field<&TableCellIn::col_span>("colSpan", kOptionalU32),
    optional_field<&TableCellIn::row_span>("rowSpan", kOptionalU32),
    optional_field<&TableCellIn::background>("background", kOptionalString),
    optional_field<&TableCellIn::borders>("borders", kBoxedCellBordersInJson),
    optional_field<&TableCellIn::padding>("padding", kOptionalCellPaddingInJson),
    optional_field<&TableCellIn::vertical_align>("verticalAlign", kOptionalString),
    optional_field<&TableCellIn::no_wrap>("noWrap", kOptionalBool),
    optional_field<&TableCellIn::tracked_marker>("trackedMarker", kOptionalCellMarkerInJson),
};
constexpr json::RecordDesc kTableCellInDesc{"struct TableCellIn", kTableCellInFields};
constinit const json::Codec<TableCellIn> kTableCellInJson = json::record_codec<TableCellIn>(kTableCellInDesc);
constinit const json::Codec<std::vector<TableCellIn>> kTableCellInListJson = json::list_of(kTableCellInJson);

constexpr json::FieldDesc kTableRowInFields[] = {
    defaulted_field<&TableRowIn::cells>("cells", kTableCellInListJson),
    optional_field<&TableRowIn::is_header>("isHeader", kOptionalBool),
    optional_field<&TableRowIn::tracked_ins>("trackedIns", kOptionalRevisionInfoInJson),
    optional_field<&TableRowIn::tracked_del>("trackedDel", kOptionalRevisionInfoInJson),
};
constexpr json::RecordDesc kTableRowInDesc{"struct TableRowIn", kTableRowInFields};
constinit const json::Codec<TableRowIn> kTableRowInJson = json::record_codec<TableRowIn>(kTableRowInDesc);
constinit const json::Codec<std::vector<TableRowIn>> kTableRowInListJson = json::list_of(kTableRowInJson);

// id is the one key here that must be present, yet its value may be null, since it is kept as a
// raw JSON value. sdtGroups and rows are plain vectors, so a missing list and an empty one look
// the same afterwards.
constexpr json::FieldDesc kTableBlockInFields[] = {
    defaulted_field<&TableBlockIn::sdt_groups>("sdtGroups", kSdtGroupInListJson),
    required_field<&TableBlockIn::id>("id", json::kAnyValue),
    defaulted_field<&TableBlockIn::rows>("rows", kTableRowInListJson),
    optional_field<&TableBlockIn::bidi>("bidi", kOptionalBool),
    optional_field<&TableBlockIn::justification>("justification", kOptionalString),
    optional_field<&TableBlockIn::indent>("indent", kOptionalF64),
    optional_field<&TableBlockIn::compatibility_mode>("compatibilityMode", kOptionalU8),
    optional_field<&TableBlockIn::cell_margin_left>("cellMarginLeft", kOptionalF64),
    optional_field<&TableBlockIn::caption>("caption", kOptionalString),
    optional_field<&TableBlockIn::description>("description", kOptionalString),
    optional_field<&TableBlockIn::floating>("floating", kBoxedFloatingTablePositionJson),
};
// A constexpr object is normally private to its file; the extern declaration in the header, seen
// first, is what gives this one external linkage. Without that include, code elsewhere that names
// it would fail to link.
constexpr json::RecordDesc kTableBlockInDesc{"struct TableBlockIn", kTableBlockInFields};

}  // namespace qo::build_input
