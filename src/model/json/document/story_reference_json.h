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

json::Result<std::optional<std::vector<StoryReference>>> read_story_reference_list_from_content(
    const json::Content& content);
// 0 for "type", 1 for "rId", 2 for any other key.
std::size_t match_story_reference_field(std::string_view key);

}  // namespace qo::model
