/*
 * Reads lists of header and footer references and builds the codec for a single one, which the
 * section codec reuses for its own lists. Codec and key matcher share one field table.
 */
#include "model/json/document/story_reference_json.h"

#include "common/json/codec_impl.h"
#include "model/json/support/field_match.h"

namespace qo::model {

namespace {

// Plain json::field makes both keys required, in contrast to the optional section members.
constexpr json::FieldDesc kStoryReferenceFields[] = {
    json::field<&StoryReference::type>("type", json::kString),
    json::field<&StoryReference::r_id>("rId", json::kString),
};
constexpr json::RecordDesc kStoryReferenceRecord{"struct StoryReference", kStoryReferenceFields};

}  // namespace

constinit const json::Codec<StoryReference> kStoryReferenceJson = json::record_codec<StoryReference>(kStoryReferenceRecord);

namespace {

constexpr auto kReferenceList = json::list_of(kStoryReferenceJson);
// The outer optional lets null mean "no list", which stays distinct from an empty list.
constexpr auto kOptionalReferenceList = json::optional_of(kReferenceList);

}  // namespace

json::Result<std::optional<std::vector<StoryReference>>> read_story_reference_list_from_content(
    const json::Content& content) {
  return json::read_content(content, kOptionalReferenceList);
}

std::size_t match_story_reference_field(std::string_view key) { return field_index(kStoryReferenceFields, key); }

}  // namespace qo::model
