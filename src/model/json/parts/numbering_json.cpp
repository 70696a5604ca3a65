/*
 * Describes numbering definitions as tables of JSON members and builds one codec per record from
 * them. The tables nest: the definitions hold abstract numberings and instances, an abstract
 * numbering holds levels, and an instance may hold overrides that carry a level of their own.
 * Reading and both ways of writing go through the same codecs, so a row added to a table reaches
 * them together. The codecs are constant and built at compile time, which leaves no start-up order
 * to respect.
 */
#include "model/json/parts/numbering_json.h"

#include "model/json/support/model_codecs.h"
#include "model/json/support/record_text.h"

namespace qo::model {
namespace {

using json::field;

// These wrappers are built from codecs that the header only declares and that are defined further
// down. This compiles because just the address of the inner codec is needed here; a constant
// expression could not read its contents yet.
constexpr auto kOptLegacy = json::optional_of(kLegacyLevelJson);
constexpr auto kOptListLevel = json::optional_of(kListLevelJson);
constexpr auto kListLevels = json::list_of(kListLevelJson);
constexpr auto kLevelOverrides = json::list_of(kLevelOverrideJson);
// The optional around the list lets the model tell an instance without an override list from one
// whose list is empty.
constexpr auto kOptLevelOverrides = json::optional_of(kLevelOverrides);
constexpr auto kAbstractNumberings = json::list_of(kAbstractNumberingJson);
constexpr auto kNumberingInstances = json::list_of(kNumberingInstanceJson);


constexpr json::FieldDesc kLegacyLevelFields[] = {
    field<&LegacyLevel::legacy>("legacy", kOptBool, kOptional, kOmit),
    field<&LegacyLevel::legacy_space>("legacySpace", kOptF64, kOptional, kOmit),
    field<&LegacyLevel::legacy_indent>("legacyIndent", kOptF64, kOptional, kOmit),
};

// A level with ilvl 0, numFmt "decimal" and lvlText "%1." and nothing else set is written with
// just those three members, since the rows marked kOmit drop out when empty. The table serves
// levels inside an abstract numbering, inside an override and on their own, so a changed key
// changes all three places.
constexpr json::FieldDesc kListLevelFields[] = {
    field<&ListLevel::ilvl>("ilvl", json::kF64),
    field<&ListLevel::start>("start", kOptF64, kOptional, kOmit),
    field<&ListLevel::num_fmt>("numFmt", json::kString),
    field<&ListLevel::lvl_text>("lvlText", json::kString),
    field<&ListLevel::lvl_jc>("lvlJc", kOptString, kOptional, kOmit),
    field<&ListLevel::suffix>("suffix", kOptString, kOptional, kOmit),
    field<&ListLevel::p_pr>("pPr", kOptParagraphFormatting, kOptional, kOmit),
    field<&ListLevel::r_pr>("rPr", kOptTextFormatting, kOptional, kOmit),
    field<&ListLevel::lvl_restart>("lvlRestart", kOptF64, kOptional, kOmit),
    field<&ListLevel::is_lgl>("isLgl", kOptBool, kOptional, kOmit),
    field<&ListLevel::legacy>("legacy", kOptLegacy, kOptional, kOmit),
};

// startOverride and lvl are independent: an entry may carry either, both or neither, and with
// neither it is written as its ilvl alone.
constexpr json::FieldDesc kLevelOverrideFields[] = {
    field<&LevelOverride::ilvl>("ilvl", json::kF64),
    field<&LevelOverride::start_override>("startOverride", kOptF64, kOptional, kOmit),
    field<&LevelOverride::lvl>("lvl", kOptListLevel, kOptional, kOmit),
};

// levels is not marked kOmit, so an abstract numbering without levels still gets "levels": [],
// while its unset optional texts leave no member behind.
constexpr json::FieldDesc kAbstractNumberingFields[] = {
    field<&AbstractNumbering::abstract_num_id>("abstractNumId", json::kF64),
    field<&AbstractNumbering::multi_level_type>("multiLevelType", kOptString, kOptional, kOmit),
    field<&AbstractNumbering::num_style_link>("numStyleLink", kOptString, kOptional, kOmit),
    field<&AbstractNumbering::style_link>("styleLink", kOptString, kOptional, kOmit),
    field<&AbstractNumbering::levels>("levels", kListLevels),
    field<&AbstractNumbering::name>("name", kOptString, kOptional, kOmit),
};

// abstractNumId travels as a bare number; the codec does not look it up among the abstractNums.
constexpr json::FieldDesc kNumberingInstanceFields[] = {
    field<&NumberingInstance::num_id>("numId", json::kF64),
    field<&NumberingInstance::abstract_num_id>("abstractNumId", json::kF64),
    field<&NumberingInstance::level_overrides>("levelOverrides", kOptLevelOverrides, kOptional,
                                               kOmit),
};

constexpr json::FieldDesc kNumberingDefinitionsFields[] = {
    field<&NumberingDefinitions::abstract_nums>("abstractNums", kAbstractNumberings),
    field<&NumberingDefinitions::nums>("nums", kNumberingInstances),
};

constexpr json::RecordDesc kLegacyLevelDesc{"struct LegacyLevel", kLegacyLevelFields};
constexpr json::RecordDesc kListLevelDesc{"struct ListLevel", kListLevelFields};
constexpr json::RecordDesc kLevelOverrideDesc{"struct LevelOverride", kLevelOverrideFields};
constexpr json::RecordDesc kAbstractNumberingDesc{"struct AbstractNumbering",
                                                  kAbstractNumberingFields};
constexpr json::RecordDesc kNumberingInstanceDesc{"struct NumberingInstance",
                                                  kNumberingInstanceFields};
constexpr json::RecordDesc kNumberingDefinitionsDesc{"struct NumberingDefinitions",
                                                     kNumberingDefinitionsFields};

}  // namespace

// A const object at namespace scope has internal linkage by default; the extern declarations in
// the included header are what make these codecs visible to other files.
constinit const json::Codec<LegacyLevel> kLegacyLevelJson =
    json::record_codec<LegacyLevel>(kLegacyLevelDesc);
constinit const json::Codec<ListLevel> kListLevelJson =
    json::record_codec<ListLevel>(kListLevelDesc);
constinit const json::Codec<LevelOverride> kLevelOverrideJson =
    json::record_codec<LevelOverride>(kLevelOverrideDesc);
constinit const json::Codec<AbstractNumbering> kAbstractNumberingJson =
    json::record_codec<AbstractNumbering>(kAbstractNumberingDesc);
constinit const json::Codec<NumberingInstance> kNumberingInstanceJson =
    json::record_codec<NumberingInstance>(kNumberingInstanceDesc);
constinit const json::Codec<NumberingDefinitions> kNumberingDefinitionsJson =
    json::record_codec<NumberingDefinitions>(kNumberingDefinitionsDesc);

// A failed read comes back in the Result, so check it before using the definitions.
json::Result<NumberingDefinitions> numbering_definitions_from_json_value(const json::Value& value) {
  return json::read_value(value, kNumberingDefinitionsJson);
}

json::Result<ListLevel> list_level_from_json_value(const json::Value& value) {
  return json::read_value(value, kListLevelJson);
}

json::Value numbering_definitions_to_json_value(const NumberingDefinitions& numbering) {
  return json::write_value(numbering, kNumberingDefinitionsJson);
}

json::Value list_level_to_json_value(const ListLevel& level) {
  return json::write_value(level, kListLevelJson);
}

// Adds to the end of out and keeps what is already there, so the object can be placed inside a
// larger text.
void numbering_definitions_to_json_text(const NumberingDefinitions& numbering, std::string& out) {
  append_record_text(out, numbering, kNumberingDefinitionsJson);
}

void list_level_to_json_text(const ListLevel& level, std::string& out) {
  append_record_text(out, level, kListLevelJson);
}

}  // namespace qo::model
