/*
 * Turns paragraph attributes into JSON and back through one table of 38 rows. Each row ties a key
 * to a struct member and its codec; nested records bring codecs from the spacing and borders
 * sources, wrapped here to suit boxed or optional members. The table feeds a record and the record
 * feeds kParagraphAttrsJson, which the reader and the value writer share, while key lookup
 * searches the table itself. Row order is therefore part of the format: it sets both the place in
 * the array form and the index returned for a key.
 */
#include "layout/input/paragraph_attrs_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/value.h"
#include "layout/input/field_index.h"
#include "layout/input/horizontal_rule_json.h"
#include "layout/input/layout_codecs.h"
#include "layout/input/paragraph_borders_json.h"
#include "layout/input/paragraph_spacing_json.h"

namespace qo::layout {

namespace {

// The wrapper follows the member's type: boxed_optional_of for an OwnedBox, optional_of for
// spacing_explicit, which is a std::optional.
constexpr auto kBoxedSpacing = json::boxed_optional_of(kParagraphSpacingJson);
constexpr auto kOptionalExplicit = json::optional_of(kSpacingExplicitJson);
constexpr auto kBoxedIndent = json::boxed_optional_of(kParagraphIndentJson);
constexpr auto kBoxedBorders = json::boxed_optional_of(kParagraphBordersJson);
// Unlike horizontal_rules, tabs can tell an empty list from none: the box is either empty or holds
// a vector, which may itself have no stops.
constexpr auto kBoxedTabs = json::boxed_optional_of(kTabStopListJson);
constexpr auto kBoxedNumPr = json::boxed_optional_of(kListNumPrJson);

using A = ParagraphAttrs;

// A member added to ParagraphAttrs needs a row here; without one it still counts in operator== but
// is neither read nor written.
constexpr json::FieldDesc kAttrsFields[] = {
    // Absent is the empty list, null is refused, and an empty list is not written. Only this
    // place may be left off the positional form, so [] misses the second value.
    json::field<&A::horizontal_rules>("horizontalRules", kHorizontalRuleListJson, json::Presence::Defaulted,
                                      json::OnWrite::OmitIfAbsent, true),
    optional_field<&A::alignment>("alignment", kBoxedString),
    optional_field<&A::spacing>("spacing", kBoxedSpacing),
    optional_field<&A::spacing_explicit>("spacingExplicit", kOptionalExplicit),
    optional_field<&A::indent>("indent", kBoxedIndent),
    optional_field<&A::keep_next>("keepNext", kOptionalBool),
    optional_field<&A::keep_lines>("keepLines", kOptionalBool),
    optional_field<&A::widow_control>("widowControl", kOptionalBool),
    optional_field<&A::page_break_before>("pageBreakBefore", kOptionalBool),
    optional_field<&A::page_break_before_run>("pageBreakBeforeRun", kOptionalBool),
    optional_field<&A::style_id>("styleId", kBoxedString),
    optional_field<&A::effective_style_id>("effectiveStyleId", kBoxedString),
    optional_field<&A::contextual_spacing>("contextualSpacing", kOptionalBool),
    optional_field<&A::bidi>("bidi", kOptionalBool),
    optional_field<&A::borders>("borders", kBoxedBorders),
    optional_field<&A::shading>("shading", kBoxedString),
    optional_field<&A::tabs>("tabs", kBoxedTabs),
    optional_field<&A::num_pr>("numPr", kBoxedNumPr),
    optional_field<&A::list_marker>("listMarker", kBoxedString),
    optional_field<&A::list_is_bullet>("listIsBullet", kOptionalBool),
    optional_field<&A::list_marker_hidden>("listMarkerHidden", kOptionalBool),
    optional_field<&A::list_marker_font_family>("listMarkerFontFamily", kBoxedString),
    optional_field<&A::list_marker_font_size>("listMarkerFontSize", kBoxedF64),
    optional_field<&A::list_marker_bold>("listMarkerBold", kOptionalBool),
    optional_field<&A::list_marker_italic>("listMarkerItalic", kOptionalBool),
    optional_field<&A::list_marker_color>("listMarkerColor", kBoxedString),
    optional_field<&A::list_marker_suffix>("listMarkerSuffix", kBoxedString),
    optional_field<&A::list_marker_revision>("listMarkerRevision", kBoxedString),
    optional_field<&A::default_tab_stop_twips>("defaultTabStopTwips", kBoxedF64),
    optional_field<&A::default_font_size>("defaultFontSize", kBoxedF64),
    optional_field<&A::default_font_family>("defaultFontFamily", kBoxedString),
    optional_field<&A::suppress_empty_paragraph_height>("suppressEmptyParagraphHeight", kOptionalBool),
    optional_field<&A::snap_to_grid>("snapToGrid", kOptionalBool),
    optional_field<&A::auto_space_de>("autoSpaceDE", kOptionalBool),
    optional_field<&A::auto_space_dn>("autoSpaceDN", kOptionalBool),
    optional_field<&A::doc_grid_pitch_px>("docGridPitchPx", kBoxedF64),
    optional_field<&A::p_pr_ins>("pPrIns", kBoxedValue),
    optional_field<&A::p_pr_del>("pPrDel", kBoxedValue),
};
// Notices an added or dropped row, but not a swap: exchanging keepNext (5) and keepLines (6) would
// still compile, yet move both in the array form.
static_assert(std::size(kAttrsFields) == 38);
constexpr json::RecordDesc kAttrsRecord{"struct ParagraphAttrs", kAttrsFields};

}  // namespace

// constinit has the codec ready before dynamic initialization starts, so other sources can wrap it
// in their own constants whatever the link order.
constinit const json::Codec<ParagraphAttrs> kParagraphAttrsJson = json::record_codec<ParagraphAttrs>(kAttrsRecord);

json::Result<ParagraphAttrs> read_paragraph_attrs(const json::Content& content) {
  return json::read_content(content, kParagraphAttrsJson);
}

// The index is the row's position: "alignment" gives 1 and "tabs" gives 16.
std::size_t match_paragraph_attrs_field(std::string_view key) { return field_index(kAttrsFields, key); }

// Sets the entry whatever `attrs` holds, so a caller with no attributes must skip the call to
// leave "attrs" out.
void paragraph_attrs_to_value(json::Object& holder, const ParagraphAttrs& attrs) {
  holder.insert_or_assign("attrs", json::write_value(attrs, kParagraphAttrsJson));
}

}  // namespace qo::layout
