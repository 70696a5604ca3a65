/*
 * Collects the content controls of a read session, together with diagnostics about what is left
 * out or ambiguous. Raw package controls are grouped first, since later steps look them up; then
 * come the body, the headers, footers and notes, the stories that no category claims, and last the
 * comment bodies. All walks share one context, whose visited set keeps a story from being walked
 * twice and whose chunk count bounds them together. Stories that read one part are compared
 * through index ranges in the shared control vector. A refusal from any walk ends the collection
 * without a partial result.
 */
#include "edit/content_controls/story_control_collection.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "edit/content_controls/control_tree_walk.h"
#include "edit/content_controls/raw_control_snapshots.h"
#include "edit/core/story_index.h"
#include "edit/source/scan/scanners.h"
#include "edit/source/stories/source_stories.h"
#include "edit/source/story_keys.h"
#include "edit/structured/walk/walk_helpers.h"

namespace qo::controls {

namespace {

using structured::Diagnostic;
using structured::DiagnosticCode;
using structured::Severity;
using structured::StoryCategory;

// The most package controls not held in the session that get a diagnostic each.
constexpr std::size_t kMaxUnheldDiagnostics = 100;

struct WalkEntry {
  std::string story;
  std::uint8_t category = kNoCategory;
  std::optional<std::string> first_story;  // an earlier entry reading the same part
};

std::uint8_t category_value(StoryCategory category) { return static_cast<std::uint8_t>(category); }

Diagnostic diagnostic(DiagnosticCode code, Severity severity, std::string message,
                      std::optional<structured::Anchor> anchor = std::nullopt) {
  return Diagnostic{code, severity, std::move(anchor), std::move(message)};
}

std::vector<std::string> session_stories(const crdt::Txn& txn) {
  std::vector<std::string> keys;
  // A document without this map is no error; it simply has no stories to walk.
  std::optional<crdt::MapRef> root = txn.root_map("stories");
  if (!root) return keys;
  for (auto& [key, value] : root->entries(txn)) keys.push_back(std::move(key));
  return keys;
}

// Every key that does not start with "fn:" counts as an endnote, so callers must pass note keys
// only.
std::uint8_t note_category(std::string_view key) {
  return key.starts_with("fn:") ? category_value(StoryCategory::Footnotes) : category_value(StoryCategory::Endnotes);
}

// Headers and footers named by the source view, each part's first story listable and the later
// ones not; then the notes the session holds.
std::vector<WalkEntry> walk_list(const std::vector<source::StoryEntry>* story_entries,
                                 const std::unordered_set<std::string>& session,
                                 std::vector<Diagnostic>& control_diagnostics) {
  std::vector<WalkEntry> list;
  std::unordered_set<std::string> listed;
  if (story_entries != nullptr) {
    std::unordered_map<std::string, std::string> first_by_part;
    for (const source::StoryEntry& entry : *story_entries) {
      // A key listed twice (a repeated note id) is one story, walked once.
      if (!session.contains(entry.key) || listed.contains(entry.key)) continue;
      // The kind's number is taken over as the category's number, so the values of StoryKind and
      // StoryCategory have to stay aligned.
      WalkEntry walk{entry.key, static_cast<std::uint8_t>(entry.kind), std::nullopt};
      const bool header_or_footer = entry.kind == source::StoryKind::Header || entry.kind == source::StoryKind::Footer;
      if (header_or_footer && entry.part) {
        // try_emplace keeps the first story of a part. If A, B and C read the same part in that
        // order, B and C both point to A, never to each other.
        auto [first, inserted] = first_by_part.try_emplace(*entry.part, entry.key);
        if (!inserted) {
          walk.first_story = first->second;
          control_diagnostics.push_back(diagnostic(
              DiagnosticCode::AmbiguousIdentity, Severity::Info,
              "Story " + entry.key + " reads part " + *entry.part + " as story " + first->second +
                  " does, so only the controls of " + first->second + " are listed and fills write both."));
        }
      }
      listed.insert(entry.key);
      list.push_back(std::move(walk));
    }
  }
  std::vector<std::string> notes;
  for (const std::string& key : session) {
    // Keys that differ from their base key are left out here, as are notes the source view has
    // already placed in the list.
    if (listed.contains(key) || source::base_story_key(key) != key) continue;
    if (key.starts_with("fn:") || key.starts_with("en:")) notes.push_back(key);
  }
  // The session is a hash set without a useful order, so the notes need sorting to give the same
  // list on each read.
  std::sort(notes.begin(), notes.end(), note_story_before);
  for (std::string& key : notes) list.push_back(WalkEntry{key, note_category(key), std::nullopt});
  // Stability matters: within a category, stories keep the order of the source view, and notes
  // found only in the session follow the ones it names.
  std::stable_sort(list.begin(), list.end(),
                   [](const WalkEntry& a, const WalkEntry& b) { return a.category < b.category; });
  return list;
}

// The fields two stories reading one part must agree on, control by control. Control ids are
// left out like anchors: they hold the story key, so they differ between any two stories.
bool controls_agree(const CollectedControl& a, const CollectedControl& b) {
  const structured::ControlSnapshot& x = a.snapshot;
  const structured::ControlSnapshot& y = b.snapshot;
  structured::ControlMetadata x_metadata = x.metadata;
  // Giving the copy the other control's id cancels the id out, so the comparison of the metadata
  // covers all the remaining fields.
  x_metadata.control_id = y.metadata.control_id;
  // Parent ids are compared by presence only, because they too hold the story key. Positions are
  // compared by kind only, since paragraph ids and content story keys may differ between the two
  // stories.
  return x_metadata == y.metadata && x.value == y.value && x.placement == y.placement &&
         x.multi_line == y.multi_line && x.effective_lock == y.effective_lock &&
         x.parent_control_id.has_value() == y.parent_control_id.has_value() &&
         a.position.index() == b.position.index() && a.has_nested_controls == b.has_nested_controls &&
         a.in_tracked_change == b.in_tracked_change;
}

// Order and number count as well: a range with one control more than the other does not agree,
// even if the rest match.
bool ranges_agree(std::span<const CollectedControl> a, std::span<const CollectedControl> b) {
  return std::ranges::equal(a, b, controls_agree);
}

// The content stories of the session's tables and block controls.
std::unordered_set<std::string> sub_stories(ControlWalkContext& context, const std::vector<std::string>& stories) {
  std::unordered_set<std::string> found;
  for (const std::string& story : stories) {
    auto text = edit::story_map(context.txn, story);
    if (!text) continue;
    const auto index = context.document.story_index(story, *text, context.txn);
    for (const edit::StorySpan& span : index->spans) {
      const auto* embed = std::get_if<edit::span_content::Embed>(&span.content);
      // Text and embeds without a map cannot name a content story, so they are passed over.
      if (embed == nullptr || !embed->map) continue;
      const std::optional<std::string> kind = edit::map_string(context.txn, *embed->map, "_kind");
      if (kind == "table") {
        for (std::string& cell : table_cell_stories(structured::map_plain_values(context.txn, *embed->map))) {
          found.insert(std::move(cell));
        }
      } else if (kind == "blockSdt") {
        if (auto key = edit::map_string(context.txn, *embed->map, "story")) found.insert(std::move(*key));
      }
    }
  }
  return found;
}

void group_raw_controls(ControlWalkContext& context) {
  if (context.snapshot == nullptr) return;
  const std::vector<source::RawControl>& raw = context.snapshot->raw_controls;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // Positions are appended in rising order, so each group keeps the inventory's order.
    // snapshot_raw_controls relies on this to meet a parent before its children wherever the
    // inventory lists them that way.
    context.raw_groups[RawGroupKey{raw[i].story, raw[i].raw_index}].push_back(i);
    // Parents are noted across all groups, which lets a control be marked as having nested
    // controls without a search for its children.
    if (raw[i].parent) context.parent_raw_controls.insert(static_cast<std::size_t>(*raw[i].parent));
  }
}

using CoverageList = std::vector<std::pair<Diagnostic, std::optional<StoryCategory>>>;

// Comment bodies, package controls the session does not hold, and content that may hold
// controls the inventory could not locate.
void package_only_controls(ControlWalkContext& context, CoverageList& coverage) {
  // The snapshot is dereferenced unchecked, so this may only be called when the context has one.
  const source::SourceRecord& record = *context.snapshot;
  for (const seed::SourceComment& comment : record.comments) {
    // Comment bodies are grouped without a raw index: comment 3 is looked up as "comment:3" with
    // none. A comment without controls has no group and is skipped.
    auto group = context.raw_groups.find(RawGroupKey{"comment:" + comment.id, std::nullopt});
    if (group == context.raw_groups.end()) continue;
    snapshot_raw_controls(context, group->second, category_value(StoryCategory::Comments), true, {});
  }
  if (record.unheld_control_count != 0) {
    std::uint64_t listed = 0;
    for (const structured::Anchor& anchor : record.unheld_control_anchors) {
      // Diagnostics with an anchor stop at the cap, and the rest are summed up in one message.
      // With 250 unheld controls and as many anchors, 100 get their own warning and the last one
      // reports 150 more.
      if (listed == kMaxUnheldDiagnostics) break;
      coverage.emplace_back(
          diagnostic(DiagnosticCode::ProvenanceUnavailable, Severity::Warning,
                     "This content control of the package is not held as a control in this session, as inside a "
                     "text box or a tracked change; it is not listed.",
                     anchor),
          std::nullopt);
      ++listed;
    }
    // The remainder is taken from the total count, not from the anchors, so controls counted
    // without an anchor are reported too.
    if (record.unheld_control_count > listed) {
      coverage.emplace_back(
          diagnostic(DiagnosticCode::ProvenanceUnavailable, Severity::Warning,
                     std::to_string(record.unheld_control_count - listed) +
                         " more content controls of the package are not held as controls in this session, as "
                         "inside text boxes or tracked changes; they are not listed."),
          std::nullopt);
    }
  }
  std::uint64_t unlocated = record.unlocated_control_sources;
  // Without the inventory's control content, the raw XML and the comment bodies are searched
  // instead. This counts blocks and comments, not controls: a block holding three controls adds
  // one.
  if (!record.control_content) {
    for (const seed::RawBlockRecord& block : record.seed_tables.raw_blocks) {
      if (source::contains_sdt_content(block.xml)) ++unlocated;
    }
    for (const seed::SourceComment& comment : record.comments) {
      const bool holds_control = std::ranges::any_of(
          comment.content, [](const json::Value& value) { return source::contains_content_control(value); });
      if (holds_control) ++unlocated;
    }
  }
  if (unlocated != 0) {
    coverage.emplace_back(diagnostic(DiagnosticCode::ProvenanceUnavailable, Severity::Warning,
                                     std::to_string(unlocated) +
                                         " raw XML blocks or comment bodies may hold content controls that could "
                                         "not be located in the package; they are not listed."),
                          std::nullopt);
  }
}

// A warning for every control id that two or more collected controls share.
void shared_id_diagnostics(const std::vector<CollectedControl>& controls, std::vector<Diagnostic>& out) {
  // The keys are views into the controls' own id strings, so `controls` must not change or be
  // moved from while this runs.
  std::unordered_map<std::string_view, std::uint64_t> counts;
  // Ids are remembered in the order they are first met, because iterating over the hash map would
  // give the warnings an arbitrary order.
  std::vector<std::string_view> order;
  for (const CollectedControl& control : controls) {
    auto [slot, inserted] = counts.try_emplace(control.snapshot.metadata.control_id, 0);
    if (inserted) order.push_back(slot->first);
    ++slot->second;
  }
  for (std::string_view id : order) {
    const std::uint64_t count = counts[id];
    if (count < 2) continue;
    out.push_back(diagnostic(DiagnosticCode::AmbiguousIdentity, Severity::Warning,
                             std::to_string(count) + " controls share control id " + std::string(id) +
                                 " because their paragraphs share an id; writes cannot address them by id."));
  }
}

void sort_by_message(std::vector<Diagnostic>& diagnostics) {
  // Sorting by text makes the order independent of how the diagnostics were gathered; equal
  // messages keep their relative order.
  std::stable_sort(diagnostics.begin(), diagnostics.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.message < b.message; });
}

void legacy_value_diagnostics(const std::vector<CollectedControl>& controls, std::vector<Diagnostic>& out) {
  for (const CollectedControl& control : controls) {
    const std::string& type = control.snapshot.metadata.control_type;
    if (type != "richText" && type != "plainText") continue;
    // Raw controls have empty properties, so they find no value here and never get this warning.
    const crdt::Any* value = structured::find_plain_value(control.properties, "value");
    if (value == nullptr || value->is_null()) continue;
    out.push_back(diagnostic(DiagnosticCode::LegacyControlValue, Severity::Warning,
                             "This text control carries an authored value from an older version, which saving "
                             "ignores; its value here is the control's content. Filling the control drops it.",
                             control.snapshot.anchor));
  }
}

}  // namespace

bool note_story_before(const std::string& a, const std::string& b) {
  // Drops the three-character prefix, so "fn:12" is compared as "12". The minimum keeps substr
  // from throwing on a key shorter than that.
  const auto rest = [](const std::string& key) { return std::string_view(key).substr(std::min<std::size_t>(3, key.size())); };
  return structured::story_sort_key(note_category(a), rest(a)) < structured::story_sort_key(note_category(b), rest(b));
}

std::expected<StoryControlCollection, ControlRefusal> collect_story_controls(edit::EditingDoc& document,
                                                                             const crdt::Txn& txn,
                                                                             std::uint64_t chunk_limit,
                                                                             const ControlBudget* budget) {
  ControlWalkContext context(document, txn, document.source_snapshot());
  context.chunk_limit = chunk_limit;
  context.budget = budget;
  const std::vector<std::string> stories = session_stories(txn);
  const std::unordered_set<std::string> session(stories.begin(), stories.end());
  // Has to come before the first walk, since snapshot_raw_controls reads the parent set and the
  // comment pass reads the groups.
  group_raw_controls(context);
  StoryControlCollection collection;

  // The body goes first, which puts its controls at the front of the collection.
  if (session.contains("body")) {
    auto walk = walk_control_tree(context, "body", category_value(StoryCategory::Body), true, {}, 0);
    if (!walk) return std::unexpected(std::move(walk.error()));
  }

  // Without a source snapshot the list holds only notes, recognised by their key prefix. Header
  // and footer stories are then left for the unclassified pass below.
  const std::vector<WalkEntry> entries = walk_list(
      context.snapshot ? &context.snapshot->story_entries : nullptr, session, collection.control_diagnostics);
  // Ranges are kept as indices because the control vector grows with each walk, which may
  // invalidate pointers and iterators into it.
  std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> ranges;
  for (const WalkEntry& entry : entries) {
    const std::size_t begin = context.controls.size();
    // A later story of a shared part is still walked, though not listable, so that its controls
    // can be compared with those of the first story.
    auto walk = walk_control_tree(context, entry.story, entry.category, !entry.first_story, {}, 0);
    if (!walk) return std::unexpected(std::move(walk.error()));
    ranges.try_emplace(entry.story, begin, context.controls.size());
  }
  // This needs a second pass: the sort by category may place a story before the one it refers to,
  // and only now are all ranges known.
  for (const WalkEntry& entry : entries) {
    if (!entry.first_story) continue;
    const auto first = ranges.at(*entry.first_story);
    const auto later = ranges.at(entry.story);
    // The first story's controls are marked as shared whether or not the two ranges agree; the
    // comparison only decides on the extra diagnostic.
    for (std::size_t i = first.first; i < first.second; ++i) context.controls[i].shared_part = true;
    const std::span<const CollectedControl> all(context.controls);
    if (!ranges_agree(all.subspan(first.first, first.second - first.first),
                      all.subspan(later.first, later.second - later.first))) {
      collection.coverage_diagnostics.emplace_back(
          diagnostic(DiagnosticCode::AmbiguousIdentity, Severity::Warning,
                     "Stories " + entry.story + " and " + *entry.first_story +
                         " read the same part but now hold different content controls; the controls of " +
                         entry.story + " are not listed and those of " + *entry.first_story + " cannot be filled."),
          static_cast<StoryCategory>(entry.category));
    }
  }

  // Cells and block contents are set apart because their parent's walk reaches them. Walked on
  // their own here, they would count as visited, and the parent's walk would then get an empty
  // result for them.
  const std::unordered_set<std::string> nested = sub_stories(context, stories);
  std::vector<std::string> unclassified;
  for (const std::string& story : stories) {
    // What remains has no category, no earlier walk and no parent story that names it as content.
    if (story != "body" && !context.visited_stories.contains(story) && !nested.contains(story)) {
      unclassified.push_back(story);
    }
  }
  std::sort(unclassified.begin(), unclassified.end());
  const std::size_t before_unclassified = context.controls.size();
  for (const std::string& story : unclassified) {
    // These controls are collected as not listable and without a category, so they take part in
    // the shared-id check but do not count against the budget.
    auto walk = walk_control_tree(context, story, kNoCategory, false, {}, 0);
    if (!walk) return std::unexpected(std::move(walk.error()));
  }
  // Only controls added by this pass are counted, so an unclassified story without any causes no
  // warning.
  if (const std::size_t added = context.controls.size() - before_unclassified; added > 0) {
    collection.coverage_diagnostics.emplace_back(
        diagnostic(DiagnosticCode::ProvenanceUnavailable, Severity::Warning,
                   std::to_string(added) +
                       " content controls sit in header or footer stories that cannot be classified without the "
                       "source package and are not listed."),
        StoryCategory::Headers);
  }

  if (context.snapshot != nullptr) {
    package_only_controls(context, collection.coverage_diagnostics);
  } else {
    collection.coverage_diagnostics.emplace_back(
        diagnostic(DiagnosticCode::ProvenanceUnavailable, Severity::Info,
                   "The document was not opened from DOCX bytes, so controls kept only as source XML (raw blocks, "
                   "comment bodies) cannot be listed and no control can be filled."),
        std::nullopt);
  }

  // Runs after every pass has appended its controls, so that ids shared between different stories,
  // or with raw controls, are found as well.
  shared_id_diagnostics(context.controls, collection.control_diagnostics);
  sort_by_message(collection.control_diagnostics);
  // Added after the sort on purpose of order: these warnings all have the same text and stay in
  // collection order behind the sorted ones.
  legacy_value_diagnostics(context.controls, collection.control_diagnostics);
  collection.controls = std::move(context.controls);
  return collection;
}

StoryControlCollection collect_without_controls(const source::StoryIndex& index) {
  // The session is made up from the index itself, so no entry is dropped for being absent from it.
  std::unordered_set<std::string> session = {"body"};
  for (const source::StoryEntry& entry : index.story_entries) session.insert(entry.key);
  StoryControlCollection collection;
  // Called only for the shared-part diagnostics it appends; the list of stories is discarded,
  // since there is nothing to walk.
  walk_list(&index.story_entries, session, collection.control_diagnostics);
  sort_by_message(collection.control_diagnostics);
  return collection;
}

}  // namespace qo::controls
