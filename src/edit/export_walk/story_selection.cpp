/*
 * Decides which stories an export contains and in what order, and reports what it leaves out. The
 * body comes first, then headers, footers and notes grouped by kind, then comments. Stories the
 * source record lists are gathered before the notes it does not list, and the set of matched keys
 * filled by the first step keeps the second from repeating them. Stories outside the requested
 * categories are still counted, because the omission diagnostics, written last, state how many
 * there are.
 */
#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "edit/export_walk/comment_stories.h"
#include "edit/export_walk/duplicate_parts.h"
#include "edit/export_walk/export_pass.h"
#include "edit/source/source_view.h"
#include "edit/structured/walk/walk_helpers.h"
#include "package/reader/sections/section_defaults.h"

namespace qo::structured {

namespace {

// Indexed with the number of a StoryCategory, so the order must follow that enum; a mismatch still
// compiles and puts the wrong name in a message.
constexpr std::array<const char*, 6> kStoryCategoryNames = {"body", "headers", "footers",
                                                            "footnotes", "endnotes", "comments"};

// Story kinds and categories share their numbers.
StoryCategory category_of_kind(StoryKind kind) { return static_cast<StoryCategory>(kind); }

// The cast holds only while both enums give each kind the same number, so a kind must be added to
// the two together.
StoryKind export_kind_of(source::StoryKind kind) { return static_cast<StoryKind>(kind); }

bool has_omitted_source_content(const source::SourceRecord& record) {
  const seed::SeedTables& tables = record.seed_tables;
  return !tables.markers.empty() || !tables.raw_blocks.empty() || !tables.break_positions.empty();
}

// These diagnostics concern the whole document and carry no anchor. Without a source record a
// single one is added, since the warnings and tables read further down belong to that record.
void add_provenance_diagnostics(ExportWalker& walker) {
  const source::SourceRecord* record = walker.source_view.get();
  if (record == nullptr) {
    add_diagnostic(walker, DiagnosticCode::ProvenanceUnavailable, Severity::Info, std::nullopt,
                   "The document was not opened from DOCX bytes, so styles, numbering definitions, header and "
                   "footer roles, comment metadata, source grids and omitted source content are unavailable.");
    return;
  }
  for (const std::string& warning : record->warnings)
    add_diagnostic(walker, DiagnosticCode::ParseWarning, Severity::Warning, std::nullopt, warning);
  // The lack of placement is worth reporting only when there is omitted content to place.
  if (has_omitted_source_content(*record) && !record->in_paragraph_placement) {
    add_diagnostic(walker, DiagnosticCode::ProvenanceUnavailable, Severity::Info, std::nullopt,
                   "The stories were not seeded from the opened package here, so omitted inline source content and "
                   "source break positions cannot be located.");
  }
}

// Any type other than "first" and "even" counts as the default variant, an unknown one included.
StoryUseVariant use_variant_of(const std::string& type) {
  if (type == "first") return StoryUseVariant::First;
  if (type == "even") return StoryUseVariant::Even;
  return StoryUseVariant::Default;
}

// The sections using each header and footer story, after every section took the references of
// the one before it for the types it does not define itself.
std::unordered_map<std::string, std::vector<StoryUse>> build_uses_table(const std::vector<SectionEntry>& sections) {
  // The inheritance step changes its argument, so it works on copies that hold just the
  // references. A section without properties still gets an empty entry, which keeps the vector
  // index equal to the section index.
  std::vector<model::SectionProperties> properties;
  properties.reserve(sections.size());
  for (const SectionEntry& entry : sections) {
    model::SectionProperties copy;
    if (entry.section_properties) {
      copy.header_references = entry.section_properties->header_references;
      copy.footer_references = entry.section_properties->footer_references;
    }
    properties.push_back(std::move(copy));
  }
  // Must run before the table is filled. If section 0 defines a default header and section 1
  // defines none, both then hold the reference, and the story gets the uses {0, Default} and {1,
  // Default}.
  reader::inherit_header_footer_refs(properties);

  std::unordered_map<std::string, std::vector<StoryUse>> uses;
  // A section naming the same story twice for one variant yields one use, while the same story
  // named for two variants yields two.
  std::set<std::tuple<std::string, std::uint32_t, StoryUseVariant>> recorded;
  for (std::size_t i = 0; i < properties.size(); ++i) {
    const auto index = static_cast<std::uint32_t>(i);
    for (const auto* references : {&properties[i].header_references, &properties[i].footer_references}) {
      if (!*references) continue;
      for (const model::StoryReference& reference : **references) {
        std::string key = "hf:" + reference.r_id;
        const StoryUseVariant variant = use_variant_of(reference.type);
        if (!recorded.emplace(key, index, variant).second) continue;
        uses[std::move(key)].push_back(StoryUse{index, variant});
      }
    }
  }
  return uses;
}

ExportStory selected_story_record(std::string key, StoryKind kind, std::optional<std::string> part,
                         std::optional<std::string> note_id, std::vector<StoryUse> uses = {}) {
  ExportStory story;
  story.story = std::move(key);
  story.kind = kind;
  story.part = std::move(part);
  story.note_id = std::move(note_id);
  story.uses = std::move(uses);
  return story;
}

// Header, footer and note stories the source view lists, in its order, one story per key.
void add_listed_stories(ExportWalker& walker, SessionContext& session, std::vector<ExportStory>& candidates,
                        std::unordered_set<std::string>& matched) {
  const source::SourceRecord* record = walker.source_view.get();
  // With no record nothing is matched here, so the "hf:" stories of the document end up in the
  // unclassified count of add_unlisted_stories.
  if (record == nullptr) return;
  const auto uses = build_uses_table(walker.sections);
  PartTable parts;
  for (const source::StoryEntry& entry : record->story_entries) {
    if (!walker.document_story_keys.contains(entry.key)) continue;
    // A package repeating a note id lists its key twice; the story is exported once.
    if (!matched.insert(entry.key).second) continue;
    const StoryKind kind = export_kind_of(entry.kind);
    // The table holds "hf:" keys only, so a story with any other key gets an empty list of uses.
    auto found = uses.find(entry.key);
    ExportStory candidate = selected_story_record(entry.key, kind, entry.part, entry.note_id,
                                         found != uses.end() ? found->second : std::vector<StoryUse>{});
    const bool header_or_footer = kind == StoryKind::Header || kind == StoryKind::Footer;
    // A story dropped here is already in `matched`, so add_unlisted_stories does not count it
    // again as unclassified.
    if (header_or_footer && candidate.part && !check_duplicate_part(walker, session, parts, candidates, candidate))
      continue;
    candidates.push_back(std::move(candidate));
  }
}

// Note stories of the editing document that the source view does not list, in note id order;
// returns the number of header and footer stories that cannot be classified.
std::uint64_t add_unlisted_stories(const ExportWalker& walker, std::vector<ExportStory>& candidates,
                                   const std::unordered_set<std::string>& matched) {
  const bool with_source = walker.source_view != nullptr;
  std::vector<std::pair<StorySortKey, ExportStory>> notes;
  std::uint64_t unclassified = 0;
  for (const std::string& key : walker.document_story_keys) {
    // Passes over keys already taken from the source, keys that base_story_key reduces to a
    // different one, and keys too short to hold a prefix.
    if (matched.contains(key) || source::base_story_key(key) != key || key.size() < 3) continue;
    const std::string_view prefix = std::string_view(key).substr(0, 3);
    if (prefix == "hf:") {
      ++unclassified;
      continue;
    }
    if (prefix != "fn:" && prefix != "en:") continue;
    const bool footnote = prefix == "fn:";
    const StoryKind kind = footnote ? StoryKind::Footnote : StoryKind::Endnote;
    std::optional<std::string> part;
    if (with_source) part = footnote ? "word/footnotes.xml" : "word/endnotes.xml";
    // The key "fn:12" gives the note id "12".
    std::string note_id = key.substr(3);
    StorySortKey order = story_sort_key(static_cast<std::uint8_t>(category_of_kind(kind)), note_id);
    notes.emplace_back(std::move(order), selected_story_record(key, kind, std::move(part), std::move(note_id)));
  }
  // Orders the notes by category and note id instead of by the iteration order of the document's
  // keys.
  std::stable_sort(notes.begin(), notes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& note : notes) candidates.push_back(std::move(note.second));
  return unclassified;
}

void add_omission_diagnostics(ExportWalker& walker, const std::map<StoryCategory, std::uint64_t>& counts,
                              const std::set<StoryCategory>& requested) {
  // Entries are created only for stories that exist, so no message reports a count of 0. Three
  // endnotes left out read "3 endnotes stories are not included".
  for (const auto& [category, count] : counts) {
    if (requested.contains(category)) continue;
    const std::string name = kStoryCategoryNames[static_cast<std::size_t>(category)];
    add_diagnostic(walker, DiagnosticCode::StoriesOmitted, Severity::Info, std::nullopt,
                   std::to_string(count) + " " + name + " stories are not included; select \"" + name +
                       "\" to include them.");
  }
  const source::SourceRecord* record = walker.source_view.get();
  if (record == nullptr) return;
  const std::pair<std::uint64_t, StoryCategory> separators[] = {
      {record->footnote_separator_count, StoryCategory::Footnotes},
      {record->endnote_separator_count, StoryCategory::Endnotes}};
  for (const auto& [count, category] : separators) {
    // When the category is not requested the loop above has already covered its stories, so
    // separators are mentioned only for a requested one.
    if (count == 0 || !requested.contains(category)) continue;
    add_diagnostic(walker, DiagnosticCode::StoriesOmitted, Severity::Info, std::nullopt,
                   std::to_string(count) + (category == StoryCategory::Footnotes ? " footnote" : " endnote") +
                       " separator notes are not exported.");
  }
}

}  // namespace

std::vector<StoryItem> collect_export_stories(ExportWalker& walker, SessionContext& session) {
  const auto& options_stories = walker.options->stories;
  std::set<StoryCategory> requested;
  // No option at all selects the body alone, whereas a given but empty list selects nothing.
  if (options_stories) {
    requested.insert(options_stories->begin(), options_stories->end());
  } else {
    requested.insert(StoryCategory::Body);
  }
  if (!walker.options->include_formatting) {
    add_diagnostic(walker, DiagnosticCode::FormattingOmitted, Severity::Info, std::nullopt,
                   "Formatting marks are omitted from this export.");
  }
  add_provenance_diagnostics(walker);

  std::map<StoryCategory, std::uint64_t> counts;
  std::vector<StoryItem> output;
  if (walker.document_story_keys.contains("body")) {
    // Counted before the request is checked, so that an unrequested body is reported as omitted.
    counts[StoryCategory::Body] = 1;
    if (requested.contains(StoryCategory::Body)) {
      std::optional<std::string> part;
      if (walker.source_view != nullptr) part = walker.source_view->main_part;
      output.push_back(StoryItem{selected_story_record("body", StoryKind::Body, std::move(part), std::nullopt), std::nullopt});
    }
  }

  std::vector<ExportStory> candidates;
  std::unordered_set<std::string> matched;
  add_listed_stories(walker, session, candidates, matched);
  // Must follow add_listed_stories, which fills `matched`; run earlier, it would add listed notes
  // a second time.
  const std::uint64_t unclassified = add_unlisted_stories(walker, candidates, matched);
  // The sort is stable, so within one kind the listed stories keep their source order and the
  // unlisted notes follow them.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const ExportStory& a, const ExportStory& b) { return a.kind < b.kind; });
  for (ExportStory& candidate : candidates) {
    const StoryCategory category = category_of_kind(candidate.kind);
    ++counts[category];
    if (requested.contains(category)) output.push_back(StoryItem{std::move(candidate), std::nullopt});
  }

  // Unclassified stories have no category and so are missing from `counts`; they are reported
  // here, and only to a caller who asked for headers or footers.
  if (unclassified > 0 && (requested.contains(StoryCategory::Headers) || requested.contains(StoryCategory::Footers))) {
    add_diagnostic(walker, DiagnosticCode::ProvenanceUnavailable, Severity::Warning, std::nullopt,
                   std::to_string(unclassified) +
                       " header or footer stories cannot be classified without the source package and are not "
                       "exported.");
  }

  // Collected even when comments are not requested, because their number is needed for the
  // omission message.
  std::vector<StoryItem> comments = collect_comment_stories(walker, session, requested);
  if (!comments.empty()) {
    counts[StoryCategory::Comments] = comments.size();
    if (requested.contains(StoryCategory::Comments))
      std::move(comments.begin(), comments.end(), std::back_inserter(output));
  }

  add_omission_diagnostics(walker, counts, requested);
  return output;
}

}  // namespace qo::structured
