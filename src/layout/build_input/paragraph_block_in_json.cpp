/*
 * Defines the compile-time codecs for a paragraph block, its attributes and their nested records,
 * and the functions that apply them. Small records such as border edges, spacing and tab stops are
 * built first, then combined into the attributes, which in turn become one field of the block. A
 * single block codec serves both entry points, one reading a value tree and the other buffered
 * content, so a change to a field table affects both. Separate helpers turn a revision name into
 * its enum and a key into its field index, partly by way of the layout input's own matchers.
 */
#include "layout/build_input/paragraph_block_in_json.h"

#include "common/json/codec_impl.h"
#include "common/json/content.h"
#include "common/owned_box.h"
#include "layout/build_input/run_in_json.h"
#include "layout/build_input/sdt_group_in_json.h"
#include "layout/display_list/codec_fields.h"
#include "layout/input/field_index.h"
#include "layout/input/horizontal_rule_json.h"
#include "layout/input/paragraph_block_json.h"
#include "layout/input/paragraph_borders_json.h"

namespace qo::build_input {

using display::defaulted_field;
using display::kOptionalBool;
using display::kOptionalF64;
using display::kOptionalI64;
using display::kOptionalString;
using display::kBoxedString;
using display::kBoxedF64;
using display::optional_field;
using display::required_field;

// All three parts are optional, so an empty object still yields a revision record, which differs
// from having no record at all.
constexpr json::FieldDesc kRevisionInfoInFields[] = {
    optional_field<&RevisionInfoIn::revision_id>("revisionId", kOptionalI64),
    optional_field<&RevisionInfoIn::author>("author", kOptionalString),
    optional_field<&RevisionInfoIn::date>("date", kOptionalString),
};
constexpr json::RecordDesc kRevisionInfoInDesc{"struct RevisionInfoIn", kRevisionInfoInFields};
constinit const json::Codec<RevisionInfoIn> kRevisionInfoInJson = json::record_codec<RevisionInfoIn>(kRevisionInfoInDesc);
// Exported through the header for records that hold a revision in a std::optional; the attributes
// below need the boxed form instead.
constinit const json::Codec<std::optional<RevisionInfoIn>> kOptionalRevisionInfoInJson =
    json::optional_of(kRevisionInfoInJson);
// The codec's form has to match the member's type: p_pr_ins and p_pr_del are OwnedBox members, so
// they take this one and not the std::optional codec above.
constexpr auto kBoxedRevisionInfoInJson = json::boxed_optional_of(kRevisionInfoInJson);

constexpr json::FieldDesc kBorderEdgeInFields[] = {
    optional_field<&BorderEdgeIn::color>("color", kOptionalString),
    optional_field<&BorderEdgeIn::style>("style", kOptionalString),
    optional_field<&BorderEdgeIn::width>("width", kOptionalF64),
    optional_field<&BorderEdgeIn::space>("space", kOptionalF64),
};
constexpr json::RecordDesc kBorderEdgeInDesc{"struct BorderEdgeIn", kBorderEdgeInFields};
constinit const json::Codec<BorderEdgeIn> kBorderEdgeInJson = json::record_codec<BorderEdgeIn>(kBorderEdgeInDesc);
// One codec serves all six border positions and is also exported, so a change to the edge table
// alters each of them.
constinit const json::Codec<std::optional<BorderEdgeIn>> kOptionalBorderEdgeInJson = json::optional_of(kBorderEdgeInJson);

// The array form runs top, bottom, left, right, between, bar, which is not the clockwise order
// used for page margins. These keys also have to stay in step with the layout input's table, which
// match_paragraph_borders_field consults.
constexpr json::FieldDesc kParaBordersInFields[] = {
    optional_field<&ParaBordersIn::top>("top", kOptionalBorderEdgeInJson),
    optional_field<&ParaBordersIn::bottom>("bottom", kOptionalBorderEdgeInJson),
    optional_field<&ParaBordersIn::left>("left", kOptionalBorderEdgeInJson),
    optional_field<&ParaBordersIn::right>("right", kOptionalBorderEdgeInJson),
    optional_field<&ParaBordersIn::between>("between", kOptionalBorderEdgeInJson),
    optional_field<&ParaBordersIn::bar>("bar", kOptionalBorderEdgeInJson),
};
constexpr json::RecordDesc kParaBordersInDesc{"struct ParaBordersIn", kParaBordersInFields};
constinit const json::Codec<ParaBordersIn> kParaBordersInJson = json::record_codec<ParaBordersIn>(kParaBordersInDesc);
constinit const json::Codec<OwnedBox<ParaBordersIn>> kBoxedParaBordersInJson = json::boxed_optional_of(kParaBordersInJson);

constexpr json::FieldDesc kSpacingInFields[] = {
    optional_field<&SpacingIn::before>("before", kOptionalF64),
    optional_field<&SpacingIn::after>("after", kOptionalF64),
};
constexpr json::RecordDesc kSpacingInDesc{"struct SpacingIn", kSpacingInFields};
constinit const json::Codec<SpacingIn> kSpacingInJson = json::record_codec<SpacingIn>(kSpacingInDesc);
constinit const json::Codec<std::optional<SpacingIn>> kOptionalSpacingInJson = json::optional_of(kSpacingInJson);
constexpr auto kBoxedSpacingInJson = json::boxed_optional_of(kSpacingInJson);

// `firstLine` and `hanging` are read separately and may both be present; nothing here picks one
// over the other.
constexpr json::FieldDesc kIndentInFields[] = {
    optional_field<&IndentIn::left>("left", kOptionalF64),
    optional_field<&IndentIn::right>("right", kOptionalF64),
    optional_field<&IndentIn::first_line>("firstLine", kOptionalF64),
    optional_field<&IndentIn::hanging>("hanging", kOptionalF64),
};
constexpr json::RecordDesc kIndentInDesc{"struct IndentIn", kIndentInFields};
constinit const json::Codec<IndentIn> kIndentInJson = json::record_codec<IndentIn>(kIndentInDesc);
constinit const json::Codec<std::optional<IndentIn>> kOptionalIndentInJson = json::optional_of(kIndentInJson);
constexpr auto kBoxedIndentInJson = json::boxed_optional_of(kIndentInJson);

constexpr json::FieldDesc kTabStopInFields[] = {
    optional_field<&TabStopIn::val>("val", kOptionalString),
    optional_field<&TabStopIn::pos>("pos", kOptionalF64),
    optional_field<&TabStopIn::leader>("leader", kOptionalString),
};
constexpr json::RecordDesc kTabStopInDesc{"struct TabStopIn", kTabStopInFields};
constinit const json::Codec<TabStopIn> kTabStopInJson = json::record_codec<TabStopIn>(kTabStopInDesc);
constinit const json::Codec<std::vector<TabStopIn>> kTabStopInListJson = json::list_of(kTabStopInJson);
constinit const json::Codec<std::optional<std::vector<TabStopIn>>> kOptionalTabStopInListJson =
    json::optional_of(kTabStopInListJson);
// Boxing the whole list keeps two cases apart: null gives an empty box, while `[]` gives a box
// that holds an empty vector.
constexpr auto kBoxedTabStopInListJson = json::boxed_optional_of(kTabStopInListJson);

// A one-key object must hold null on both roads: `{"ins": {}}` is refused from buffered
// content too.
constexpr std::string_view kListMarkerRevisionNames[] = {"ins", "del"};
// The names stand in enumerator order, "ins" at 0 for Ins and "del" at 1 for Del, because
// revision_kind_from_str casts a name's position straight to the enum. A new enumerator needs its
// name at the same position.
constexpr json::EnumDesc kListMarkerRevisionDesc{kListMarkerRevisionNames, false};
constinit const json::Codec<ListMarkerRevisionIn> kListMarkerRevisionJson =
    json::enum_codec<ListMarkerRevisionIn>(kListMarkerRevisionDesc);
constinit const json::Codec<std::optional<ListMarkerRevisionIn>> kOptionalListMarkerRevisionJson =
    json::optional_of(kListMarkerRevisionJson);

// Members held in an OwnedBox take a boxed codec and std::optional members an optional one, so
// changing a member's type means changing its codec here too. Only `horizontalRules` is a plain
// vector, for which a missing list and an empty one look the same. `autoSpaceDE` and `autoSpaceDN`
// end in two capitals, so their spelling cannot be derived from the member names.
constexpr json::FieldDesc kParaAttrsInFields[] = {
    defaulted_field<&ParaAttrsIn::horizontal_rules>("horizontalRules", layout::kHorizontalRuleListJson),
    optional_field<&ParaAttrsIn::alignment>("alignment", kBoxedString),
    optional_field<&ParaAttrsIn::spacing>("spacing", kBoxedSpacingInJson),
    optional_field<&ParaAttrsIn::bidi>("bidi", kOptionalBool),
    optional_field<&ParaAttrsIn::shading>("shading", kBoxedString),
    optional_field<&ParaAttrsIn::indent>("indent", kBoxedIndentInJson),
    optional_field<&ParaAttrsIn::borders>("borders", kBoxedParaBordersInJson),
    optional_field<&ParaAttrsIn::list_marker>("listMarker", kBoxedString),
    optional_field<&ParaAttrsIn::list_marker_hidden>("listMarkerHidden", kOptionalBool),
    optional_field<&ParaAttrsIn::list_marker_font_family>("listMarkerFontFamily", kBoxedString),
    optional_field<&ParaAttrsIn::list_marker_font_size>("listMarkerFontSize", kOptionalF64),
    optional_field<&ParaAttrsIn::list_marker_bold>("listMarkerBold", kOptionalBool),
    optional_field<&ParaAttrsIn::list_marker_italic>("listMarkerItalic", kOptionalBool),
    optional_field<&ParaAttrsIn::list_marker_color>("listMarkerColor", kBoxedString),
    optional_field<&ParaAttrsIn::list_marker_revision>("listMarkerRevision", kOptionalListMarkerRevisionJson),
    optional_field<&ParaAttrsIn::default_font_family>("defaultFontFamily", kBoxedString),
    optional_field<&ParaAttrsIn::default_font_size>("defaultFontSize", kOptionalF64),
    optional_field<&ParaAttrsIn::tabs>("tabs", kBoxedTabStopInListJson),
    optional_field<&ParaAttrsIn::p_pr_ins>("pPrIns", kBoxedRevisionInfoInJson),
    optional_field<&ParaAttrsIn::p_pr_del>("pPrDel", kBoxedRevisionInfoInJson),
    optional_field<&ParaAttrsIn::auto_space_de>("autoSpaceDE", kOptionalBool),
    optional_field<&ParaAttrsIn::auto_space_dn>("autoSpaceDN", kOptionalBool),
};
constexpr json::RecordDesc kParaAttrsInDesc{"struct ParaAttrsIn", kParaAttrsInFields};
constinit const json::Codec<ParaAttrsIn> kParaAttrsInJson = json::record_codec<ParaAttrsIn>(kParaAttrsInDesc);
// Boxing the attributes lets a paragraph without them carry an empty box in place of the whole
// large record.
constinit const json::Codec<OwnedBox<ParaAttrsIn>> kBoxedParaAttrsInJson = json::boxed_optional_of(kParaAttrsInJson);

// `id` is the only field in these tables declared as required. It is kept as a raw json::Value, so
// a number, a string or null passes through unconverted, and an explicit null counts as a given
// id.
constexpr json::FieldDesc kParagraphBlockInFields[] = {
    defaulted_field<&ParagraphBlockIn::sdt_groups>("sdtGroups", kSdtGroupInListJson),
    required_field<&ParagraphBlockIn::id>("id", json::kAnyValue),
    optional_field<&ParagraphBlockIn::para_id>("paraId", kBoxedString),
    defaulted_field<&ParagraphBlockIn::runs>("runs", kRunInListJson),
    optional_field<&ParagraphBlockIn::attrs>("attrs", kBoxedParaAttrsInJson),
    optional_field<&ParagraphBlockIn::pm_start>("pmStart", kOptionalI64),
    optional_field<&ParagraphBlockIn::pm_end>("pmEnd", kOptionalI64),
};
// The header declares this descriptor extern, which gives it external linkage although it is
// constexpr; the other descriptors here stay local to the translation unit.
constexpr json::RecordDesc kParagraphBlockInDesc{"struct ParagraphBlockIn", kParagraphBlockInFields};
constinit const json::Codec<ParagraphBlockIn> kParagraphBlockInJson =
    json::record_codec<ParagraphBlockIn>(kParagraphBlockInDesc);
constinit const json::Codec<std::vector<ParagraphBlockIn>> kParagraphBlockInListJson =
    json::list_of(kParagraphBlockInJson);

// For a paragraph that stands alone in a value tree; one inside the block union arrives as
// buffered content and takes the next function.
json::Result<ParagraphBlockIn> read_paragraph_block_in_from_value(const json::Value& value) {
  return json::read_value(value, kParagraphBlockInJson);
}
json::Result<ParagraphBlockIn> read_paragraph_block_in_from_entries(const json::Content& content) {
  return json::read_content(content, kParagraphBlockInJson);
}

// Compares the name exactly, case included, with each entry: "del" matches at position 1 and
// becomes Del, while "Del" or an empty name matches nothing.
json::Result<ListMarkerRevisionIn> revision_kind_from_str(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kListMarkerRevisionNames); ++i)
    if (kListMarkerRevisionNames[i] == name) return static_cast<ListMarkerRevisionIn>(i);
  // Passing the name table lets the error list the accepted names, so the message follows the
  // table when it grows.
  return std::unexpected(json::unknown_variant(name, kListMarkerRevisionNames));
}

// The index is a row of the layout input's table and suits kParagraphBlockInFields only while both
// keep the same keys in the same order.
std::size_t match_paragraph_block_field(std::string_view key) { return layout::match_paragraph_block_field(key); }
// Looks in the local table, since the attributes have keys of their own: "horizontalRules" gives
// 0, "autoSpaceDN" 21, and any other key 22.
std::size_t match_para_attrs_field(std::string_view key) { return layout::field_index(kParaAttrsInFields, key); }
std::size_t match_paragraph_borders_field(std::string_view key) {
  return layout::match_paragraph_borders_field(key);
}
std::size_t match_horizontal_rule_field(std::string_view key) {
  // The rule's field table is reached through its codec's untyped `detail` pointer. The cast is
  // unchecked and holds only while kHorizontalRuleJson is a record codec whose detail points to a
  // RecordDesc; wrapping that codec in another kind would break this lookup without a compile
  // error.
  const auto* rule = static_cast<const json::RecordDesc*>(layout::kHorizontalRuleJson.detail);
  return layout::field_index(rule->fields, key);
}

}  // namespace qo::build_input
