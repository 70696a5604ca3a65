#pragma once
// JSON form of relationships and media entries, and the readers the source view uses.
#include <optional>
#include <string>

#include "common/json/codec.h"
#include "model/media_entry.h"
#include "model/relationship.h"

namespace qo::model {

extern const json::Codec<Relationship> kRelationshipJson;
extern const json::Codec<MediaEntry> kMediaEntryJson;

json::Result<Relationship> relationship_from_json_value(const json::Value& value);
// null gives none; "External" or "Internal" (or {"External": null}) gives the mode.
json::Result<std::optional<TargetMode>> target_mode_from_json_value(const json::Value& value);

json::Value relationship_to_json_value(const Relationship& relationship);
json::Value media_entry_to_json_value(const MediaEntry& media);
void write_relationship_json(const Relationship& relationship, std::string& out);
void write_media_entry_json(const MediaEntry& media, std::string& out);

}  // namespace qo::model
