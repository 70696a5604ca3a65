/*
 * Decides whether two stories that read the same package part are exported once or twice.
 * `check_duplicate_part` remembers the first candidate of each part and, when another turns up,
 * has `fingerprint_within` render both stories with their nested ones as JSON. Story names and
 * paragraph ids are normalized away first, so that equal content compares equal. On a match the
 * later story's uses move to the earlier one; otherwise both stay.
 */
#include "edit/export_walk/duplicate_parts.h"

#include <algorithm>
#include <utility>

#include "edit/core/story_index.h"
#include "edit/export_walk/walk_values.h"
#include "edit/structured/editing_value_json.h"

namespace qo::structured {

namespace {

json::Value fingerprint_object_of(const crdt::AnyMap& attributes) {
  json::Object object;
  object.reserve(attributes.size());
  for (const auto& entry : attributes) object.emplace(entry.key, any_to_json_value(entry.value));
  return json::Value(std::move(object));
}

// `story` is the outermost story of the family, also for embeds found in nested stories, so that
// references are shortened against the same name throughout.
json::Value fingerprint_embed(const crdt::Txn& txn, const crdt::MapRef& map, std::string_view story) {
  json::Object object;
  for (auto& [name, value] : snapshot_map_values(txn, map)) object.emplace(name, any_to_json_value(value));
  json::Value embed(std::move(object));
  normalize_fingerprint(embed, story);
  return embed;
}

// A chunk becomes a pair of content and attributes, such as ["Hi", {"bold": true}]. An embed
// without a map leaves the content null.
json::Value fingerprint_chunk(const crdt::Txn& txn, const edit::StorySpan& span, std::string_view story) {
  json::Value content;
  if (const auto* text = std::get_if<edit::span_content::Text>(&span.content)) {
    content = json::Value(text->text);
  } else if (const auto* mark = std::get_if<edit::span_content::Pilcrow>(&span.content)) {
    content = fingerprint_embed(txn, mark->map, story);
  } else if (const auto& embed = std::get<edit::span_content::Embed>(span.content); embed.map) {
    content = fingerprint_embed(txn, *embed.map, story);
  }
  json::Array chunk;
  chunk.push_back(std::move(content));
  chunk.push_back(fingerprint_object_of(span.attributes));
  return json::Value(std::move(chunk));
}

void merge_uses(std::vector<StoryUse>& uses, const std::vector<StoryUse>& more) {
  uses.insert(uses.end(), more.begin(), more.end());
  std::stable_sort(uses.begin(), uses.end(), [](const StoryUse& a, const StoryUse& b) {
    if (a.section_index != b.section_index) return a.section_index < b.section_index;
    return a.variant < b.variant;
  });
  // `unique` removes equal neighbours and nothing else, so it depends on the sort above.
  uses.erase(std::unique(uses.begin(), uses.end()), uses.end());
}

}  // namespace

// Cuts the story's name from references to its nested stories but keeps the colon: for story `a`,
// `a:1` becomes `:1`. A value that is just `a` lacks the prefix and stays as it is.
void normalize_fingerprint(json::Value& value, std::string_view story) {
  const std::string prefix = std::string(story) + ":";
  // An explicit stack: seeded values may nest deeper than a small frame budget allows.
  std::vector<json::Value*> pending{&value};
  while (!pending.empty()) {
    json::Value* current = pending.back();
    pending.pop_back();
    if (current->is_array()) {
      for (json::Value& element : current->as_array()) pending.push_back(&element);
      continue;
    }
    if (!current->is_object()) continue;
    json::Object& object = current->as_object();
    // Erased before the loop collects pointers to members, so the removal cannot disturb them.
    object.erase("paraId");
    for (auto [name, member] : object) {
      const std::string_view key = name.view();
      if (key == "fieldResultBlocks" && member.is_array()) {
        // Replaces the elements but keeps their number: three result blocks become three nulls, so
        // a differing count still shows.
        for (json::Value& element : member.as_array()) element = json::Value();
      } else if ((key == "story" || key == "blockId") && member.is_string() &&
                 member.as_string().starts_with(prefix)) {
        member = json::Value(member.as_string().substr(story.size()));
      } else {
        pending.push_back(&member);
      }
    }
  }
}

namespace {

// The fingerprint of story_fingerprint, for a family whose length `fits` allows.
template <class Fits>
std::optional<json::Value> fingerprint_within(SessionContext& session, const std::set<std::string>& story_keys,
                                              Fits fits, const std::string& story) {
  // The story comes first, then its nested stories. Keys with a common prefix are adjacent in the
  // sorted set, so the scan can stop at the first mismatch; the colon keeps `ab` out of the family
  // of `a`.
  std::vector<std::string> family{story};
  const std::string prefix = story + ":";
  for (auto key = story_keys.lower_bound(prefix); key != story_keys.end() && key->starts_with(prefix); ++key)
    family.push_back(*key);

  std::vector<crdt::TextRef> texts;
  texts.reserve(family.size());
  std::uint64_t length = 0;
  for (const std::string& member : family) {
    auto text = edit::story_map(session.txn, member);
    if (!text) return std::nullopt;
    // Saturates so that a huge total cannot wrap round to a small number that would pass `fits`.
    length = saturating_sum(length, text->len(session.txn));
    texts.push_back(*text);
  }
  // Comes before the loop that builds the story indexes, so a family that is too long is turned
  // away on its lengths alone.
  if (!fits(length)) return std::nullopt;

  json::Array entries;
  entries.reserve(family.size());
  for (std::size_t i = 0; i < family.size(); ++i) {
    const auto index = session.document.story_index(family[i], texts[i], session.txn);
    json::Array chunks;
    chunks.reserve(index->spans.size());
    for (const edit::StorySpan& span : index->spans) chunks.push_back(fingerprint_chunk(session.txn, span, story));
    json::Array entry;
    // Names are stored relative to the story: `a` gives an empty name and `a:1` gives `:1`.
    // Families of different stories can thus match entry by entry.
    entry.push_back(json::Value(std::string_view(family[i]).substr(story.size())));
    entry.push_back(json::Value(std::move(chunks)));
    entries.push_back(json::Value(std::move(entry)));
  }
  return json::Value(std::move(entries));
}

}  // namespace

std::optional<json::Value> story_fingerprint(SessionContext& session, const std::set<std::string>& story_keys,
                                             std::uint64_t budget, const std::string& story) {
  return fingerprint_within(session, story_keys, [budget](std::uint64_t length) { return length <= budget; }, story);
}

// Returns true when the candidate is to be kept. The index stored for a new part is the current
// size of `candidates`, so the caller must append the candidate there next. `candidate.part` must
// be set.
bool check_duplicate_part(ExportWalker& walker, SessionContext& session, PartTable& parts,
                          std::vector<ExportStory>& candidates, const ExportStory& candidate) {
  const std::string& part = *candidate.part;
  auto [entry, first] = parts.try_emplace(part, candidates.size());
  if (first) return true;
  ExportStory& earlier = candidates[entry->second];
  auto fits = [&walker](std::uint64_t length) { return walker.read_allowed(length); };
  auto earlier_print = fingerprint_within(session, walker.document_story_keys, fits, earlier.story);
  // Not computed when the earlier story has no fingerprint, since the two could not be matched
  // anyway.
  auto candidate_print =
      earlier_print ? fingerprint_within(session, walker.document_story_keys, fits, candidate.story) : std::nullopt;
  // Both fingerprints are required, so a story that is too long to read or has no text is never
  // merged away.
  if (earlier_print && candidate_print && *earlier_print == *candidate_print) {
    add_diagnostic(walker, DiagnosticCode::AmbiguousIdentity, Severity::Info, std::nullopt,
                   "Story " + candidate.story + " reads part " + part + " as story " + earlier.story +
                       " does and holds the same content, so it is exported once as " + earlier.story + ".");
    merge_uses(earlier.uses, candidate.uses);
    return false;
  }
  add_diagnostic(walker, DiagnosticCode::AmbiguousIdentity, Severity::Warning, std::nullopt,
                 "Stories " + earlier.story + " and " + candidate.story + " both read part " + part +
                     " but now hold different content, so both are exported.");
  return true;
}

}  // namespace qo::structured
