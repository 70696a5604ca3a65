#pragma once
// JSON form of the numbering definitions. Every writer gives the same members; the readers take
// a JSON value tree.
#include <string>

#include "common/json/codec.h"
#include "model/numbering.h"

namespace qo::model {

extern const json::Codec<LegacyLevel> kLegacyLevelJson;
extern const json::Codec<ListLevel> kListLevelJson;
extern const json::Codec<LevelOverride> kLevelOverrideJson;
extern const json::Codec<AbstractNumbering> kAbstractNumberingJson;
extern const json::Codec<NumberingInstance> kNumberingInstanceJson;
extern const json::Codec<NumberingDefinitions> kNumberingDefinitionsJson;

json::Result<NumberingDefinitions> numbering_definitions_from_json_value(const json::Value& value);
json::Result<ListLevel> list_level_from_json_value(const json::Value& value);

json::Value numbering_definitions_to_json_value(const NumberingDefinitions& numbering);
json::Value list_level_to_json_value(const ListLevel& level);
void numbering_definitions_to_json_text(const NumberingDefinitions& numbering, std::string& out);
void list_level_to_json_text(const ListLevel& level, std::string& out);

}  // namespace qo::model
