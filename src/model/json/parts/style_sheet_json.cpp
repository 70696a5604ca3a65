/*
 * Writes a style sheet as JSON, as a value tree or as appended text, from tables that pair struct
 * members with a key and a codec. The codecs are built from the inside out: document defaults,
 * latent styles and conditional table properties first, then a single style, then the sheet that
 * lists the styles. The formatting codecs are defined elsewhere and only wrapped here to suit the
 * way a member holds its value. A list of conditional properties can also be converted on its own,
 * with the same element codec that the styles use.
 */
#include "model/json/parts/style_sheet_json.h"

#include "model/json/support/codec_helpers.h"
#include "model/json/support/model_codecs.h"
#include "model/json/support/record_text.h"

namespace qo::model {
namespace {

using json::field;

// The wrapper must match how the struct member stores its formatting, because a type codec reaches
// the member through an untyped pointer. That is why table formatting has two: tbl_pr is boxed in
// a style definition but shared in a conditional entry. The difference is one of storage only,
// since both wrap the same inner codec and both are written under "tblPr".
constexpr auto kSharedParagraphFormatting = codecs::shared_optional_of(kParagraphFormattingJson);
constexpr auto kBoxedTableFormatting = codecs::owned_optional_of(kTableFormattingJson);
constexpr auto kSharedTableFormatting = codecs::shared_optional_of(kTableFormattingJson);
constexpr auto kBoxedRowFormatting = codecs::owned_optional_of(kTableRowFormattingJson);
constexpr auto kSharedCellFormatting = codecs::shared_optional_of(kTableCellFormattingJson);
constexpr auto kSharedTextFormatting = codecs::shared_optional_of(kTextFormattingJson);

// Unlike the styles, which hold their formatting through shared or owned handles, the defaults use
// the plain optional codecs.
constexpr json::FieldDesc kDocDefaultsFields[] = {
    field<&DocDefaults::r_pr>("rPr", kOptTextFormatting, kOptional, kOmit),
    field<&DocDefaults::p_pr>("pPr", kOptParagraphFormatting, kOptional, kOmit),
};
constexpr json::RecordDesc kDocDefaultsDesc{"struct DocDefaults", kDocDefaultsFields};
constinit const json::Codec<DocDefaults> kDocDefaultsJson =
    json::record_codec<DocDefaults>(kDocDefaultsDesc);

// The four flags are written even when false, the two numbers only when set. A record with every
// flag off and no numbers thus gives defLockedState, defSemiHidden, defUnhideWhenUsed and
// defQFormat, all false, and nothing more.
constexpr json::FieldDesc kLatentStylesFields[] = {
    field<&LatentStyles::def_locked_state>("defLockedState", json::kBool),
    field<&LatentStyles::def_ui_priority>("defUIPriority", kOptF64, kOptional, kOmit),
    field<&LatentStyles::def_semi_hidden>("defSemiHidden", json::kBool),
    field<&LatentStyles::def_unhide_when_used>("defUnhideWhenUsed", json::kBool),
    field<&LatentStyles::def_q_format>("defQFormat", json::kBool),
    field<&LatentStyles::count>("count", kOptF64, kOptional, kOmit),
};
constexpr json::RecordDesc kLatentStylesDesc{"struct LatentStyles", kLatentStylesFields};
constinit const json::Codec<LatentStyles> kLatentStylesJson =
    json::record_codec<LatentStyles>(kLatentStylesDesc);

// type is the one member written unconditionally; an entry with type "firstRow" and no formatting
// becomes {"type": "firstRow"}.
constexpr json::FieldDesc kStyleSheetConditionalFields[] = {
    field<&TableStyleConditionalProperties::type>("type", json::kString),
    field<&TableStyleConditionalProperties::p_pr>("pPr", kSharedParagraphFormatting, kOptional,
                                                 kOmit),
    field<&TableStyleConditionalProperties::r_pr>("rPr", kSharedTextFormatting, kOptional, kOmit),
    field<&TableStyleConditionalProperties::tbl_pr>("tblPr", kSharedTableFormatting, kOptional,
                                                   kOmit),
    field<&TableStyleConditionalProperties::tr_pr>("trPr", kBoxedRowFormatting, kOptional, kOmit),
    field<&TableStyleConditionalProperties::tc_pr>("tcPr", kSharedCellFormatting, kOptional,
                                                  kOmit),
};
constexpr json::RecordDesc kConditionalDesc{"struct TableStyleConditionalProperties",
                                            kStyleSheetConditionalFields};
constinit const json::Codec<TableStyleConditionalProperties> kConditionalJson =
    json::record_codec<TableStyleConditionalProperties>(kConditionalDesc);
// The list codec has a name of its own because it is used twice: inside the owned optional for
// tblStylePr, and bare in table_style_properties_to_value.
constexpr auto kConditionalList = json::list_of(kConditionalJson);
constexpr auto kBoxedConditionalList = codecs::owned_optional_of(kConditionalList);

// Only styleId and type are sure to appear. The key "default" is held in is_default, since default
// is a reserved word in C++ and cannot name a member. Row and table formatting are boxed here,
// while paragraph, text and cell formatting are shared, so a new row needs the wrapper that fits
// its member.
constexpr json::FieldDesc kStyleDefinitionFields[] = {
    field<&StyleDefinition::style_id>("styleId", json::kString),
    field<&StyleDefinition::type>("type", json::kString),
    field<&StyleDefinition::name>("name", kOptString, kOptional, kOmit),
    field<&StyleDefinition::based_on>("basedOn", kOptString, kOptional, kOmit),
    field<&StyleDefinition::next>("next", kOptString, kOptional, kOmit),
    field<&StyleDefinition::link>("link", kOptString, kOptional, kOmit),
    field<&StyleDefinition::ui_priority>("uiPriority", kOptF64, kOptional, kOmit),
    field<&StyleDefinition::hidden>("hidden", kOptBool, kOptional, kOmit),
    field<&StyleDefinition::semi_hidden>("semiHidden", kOptBool, kOptional, kOmit),
    field<&StyleDefinition::unhide_when_used>("unhideWhenUsed", kOptBool, kOptional, kOmit),
    field<&StyleDefinition::q_format>("qFormat", kOptBool, kOptional, kOmit),
    field<&StyleDefinition::is_default>("default", kOptBool, kOptional, kOmit),
    field<&StyleDefinition::personal>("personal", kOptBool, kOptional, kOmit),
    field<&StyleDefinition::p_pr>("pPr", kSharedParagraphFormatting, kOptional, kOmit),
    field<&StyleDefinition::r_pr>("rPr", kSharedTextFormatting, kOptional, kOmit),
    field<&StyleDefinition::tbl_pr>("tblPr", kBoxedTableFormatting, kOptional, kOmit),
    field<&StyleDefinition::tr_pr>("trPr", kBoxedRowFormatting, kOptional, kOmit),
    field<&StyleDefinition::tc_pr>("tcPr", kSharedCellFormatting, kOptional, kOmit),
    field<&StyleDefinition::tbl_style_pr>("tblStylePr", kBoxedConditionalList, kOptional,
                                          kOmit),
};
constexpr json::RecordDesc kStyleDefinitionDesc{"struct StyleDefinition", kStyleDefinitionFields};
constinit const json::Codec<StyleDefinition> kStyleDefinitionJson =
    json::record_codec<StyleDefinition>(kStyleDefinitionDesc);

constexpr auto kOptDocDefaults = json::optional_of(kDocDefaultsJson);
constexpr auto kOptLatentStyles = json::optional_of(kLatentStylesJson);
constexpr auto kStyleDefinitions = json::list_of(kStyleDefinitionJson);

// styles is written even when there are none, so a sheet with no defaults, latent styles or styles
// gives {"styles": []}.
constexpr json::FieldDesc kStyleSheetFields[] = {
    field<&StyleSheet::doc_defaults>("docDefaults", kOptDocDefaults, kOptional, kOmit),
    field<&StyleSheet::latent_styles>("latentStyles", kOptLatentStyles, kOptional, kOmit),
    field<&StyleSheet::styles>("styles", kStyleDefinitions),
};
constexpr json::RecordDesc kStyleSheetDesc{"struct StyleSheet", kStyleSheetFields};

}  // namespace

constinit const json::Codec<StyleSheet> kStyleSheetJson =
    json::record_codec<StyleSheet>(kStyleSheetDesc);

json::Value style_sheet_to_json_value(const StyleSheet& styles) {
  return json::write_value(styles, kStyleSheetJson);
}

// Takes the bare list and not the optional around it, so an empty list gives an empty array here,
// whereas a style that holds no list has no tblStylePr member at all.
json::Value table_style_properties_to_value(const std::vector<TableStyleConditionalProperties>& list) {
  return json::write_value(list, kConditionalList);
}

// Goes through the same codec as the value tree, so a change to the tables above shows up in both
// forms.
void write_style_sheet_json(const StyleSheet& styles, std::string& out) {
  append_record_text(out, styles, kStyleSheetJson);
}

}  // namespace qo::model
