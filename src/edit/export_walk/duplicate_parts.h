#pragma once
// Header and footer stories that read one package part: a fingerprint of a story's content with
// the stories nested in it, and the check that exports such a story once while its content is
// still the same as the first story's.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/json/value.h"
#include "edit/export_walk/export_walker.h"
#include "edit/export_walk/walk_session.h"

namespace qo::structured {

// From part name to the index, among the candidates, of the first header or footer story kept
// for that part.
using PartTable = std::unordered_map<std::string, std::size_t>;

// Whether `candidate`, a header or footer story with a part, stays a candidate that the caller
// appends to `candidates`. A story reading a part already in the table with the same content is
// dropped, its uses merged into the earlier story's; one with different content, or one that
// cannot be fingerprinted, stays with a warning.
bool check_duplicate_part(ExportWalker& walker, SessionContext& session, PartTable& parts,
                          std::vector<ExportStory>& candidates, const ExportStory& candidate);

// The content of `story` and of every story nested in it, in a form that compares equal for two
// copies of one part: [[suffix, [[content, attributes], ...]], ...]. None when a story of the
// family is missing or the family is longer than `budget` story positions.
std::optional<json::Value> story_fingerprint(SessionContext& session, const std::set<std::string>& story_keys,
                                             std::uint64_t budget, const std::string& story);

// Drops "paraId" members, blanks the entries of "fieldResultBlocks" arrays and writes "story" and
// "blockId" texts naming a story nested in `story` without the story's own key.
void normalize_fingerprint(json::Value& value, std::string_view story);

}  // namespace qo::structured
