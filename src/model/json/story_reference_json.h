#pragma once
// JSON form of a section's header and footer references: lists of {"type", "rId"} objects,
// both keys required strings.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/story_reference.h"

namespace qo::model {

extern const json::Codec<StoryReference> kStoryReferenceJson;

// Null gives an absent list; any other value but an array is refused ("a sequence").
json::Result<std::optional<std::vector<StoryReference>>> read_story_reference_list_from_value(
    const json::Value& value);
json::Result<std::optional<std::vector<StoryReference>>> read_story_reference_list_from_content(
    const json::Content& content);
// 0 for "type", 1 for "rId", 2 for any other key.
std::size_t match_story_reference_field(std::string_view key);
// Adds `key` ("headerReferences" or "footerReferences") holding the list to `holder`.
void story_reference_list_to_value(json::Object& holder, std::string_view key,
                                   const std::vector<StoryReference>& references);
void write_story_reference_json(json::Emitter& out, const StoryReference& reference);
// Writes `key` and the list as an array into the object the caller has opened.
void write_story_reference_list_json(json::Emitter& out, std::string_view key,
                                     const std::vector<StoryReference>& references);

}  // namespace qo::model
