/*
 * Finds where a story's walk must emit content that the source has and the document omits, and
 * files it in the walk context. One pass hangs omitted blocks on the id of the next block still
 * present; the other resolves sticky positions inside paragraphs and notes the break embeds
 * already accounted for. Both read the tables of a seeded session when there is one, else those of
 * the source view. The context needs its accepted projection and story index before
 * `prepare_source_content` runs, since the passes dereference both.
 */
#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "edit/export_walk/block_walker.h"
#include "edit/export_walk/source_access.h"
#include "edit/export_walk/walk_values.h"

namespace qo::structured {

namespace {

// Where the omitted content of a walk comes from: a seeded session, else the source view.
struct OmittedSource {
  const seed::SeedTables* tables = nullptr;
  const OmittedBlockAnchors* anchors = nullptr;
  bool in_paragraph = false;
};

// A session source wins outright, and the walker's record is then not consulted. With neither, the
// tables stay null, which both callers take as nothing to place. The pointers are borrowed, so the
// result must not outlive the session source or the record.
OmittedSource omitted_source_of(const ExportWalker& walker, const StorySession* session_source) {
  if (session_source != nullptr) {
    return {&session_source->omitted_source, &session_source->omitted_block_anchors, true};
  }
  const auto* record = walker.source_view.get();
  return {source_seed_tables(record), source_block_anchors(record), in_paragraph_placement(record)};
}

// Null means a missing key, as distinct from a present but empty list. The pointer reaches into
// the map and holds only while that entry stays.
template <class Map>
const typename Map::mapped_type* find_in(const Map& map, const std::string& key) {
  auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

// Sticky positions resolved to positions of the walked story, once per locator.
class LocatorResolver {
 public:
  // When the story has no text, `text_` stays empty and every later `resolve` gives none.
  LocatorResolver(SessionContext& session, const std::string& story) : session_(session) {
    if (auto text = edit::story_map(session.txn, story)) text_ = *text;
  }

  std::optional<std::uint32_t> resolve(const seed::SeedPosition& position) {
    if (!position.sticky || !text_) return std::nullopt;
    // The key is the position's address, so the seed tables must not move while the resolver
    // lives. A failed lookup leaves the empty value in the cache and is not tried again.
    auto [entry, fresh] = cache_.try_emplace(&position);
    if (fresh) {
      auto resolved = session_.txn.resolve_sticky(*position.sticky);
      // An offset into another story's text would mean nothing here, so a position that resolved
      // elsewhere counts as lost.
      if (resolved && resolved->first == *text_) entry->second = resolved->second;
    }
    return entry->second;
  }

 private:
  SessionContext& session_;
  std::optional<crdt::TextRef> text_;
  std::unordered_map<const seed::SeedPosition*, std::optional<std::uint32_t>> cache_;
};

// Gathers ids in the form the block sequence uses: a paragraph by its id, a table by the story key
// read from its rows, a block control by its inner story.
std::set<std::string> present_ids(const crdt::Txn& txn, const StoryWalkContext& context) {
  std::set<std::string> ids;
  for (const auto& paragraph : context.accepted->paragraphs) ids.insert(paragraph.para_id);
  // Blocks past the cut still exist, so an omitted block that precedes one of them is not reported
  // as lost.
  if (context.ids_beyond_cut) ids.insert(context.ids_beyond_cut->begin(), context.ids_beyond_cut->end());
  for (const auto& span : context.story_index->spans) {
    const auto* embed = std::get_if<edit::span_content::Embed>(&span.content);
    if (embed == nullptr || !embed->map) continue;
    const auto kind = edit::map_string(txn, *embed->map, "_kind");
    if (kind == "table") {
      if (auto key = table_story_key(borrow_map_values(txn, *embed->map).find("rows"))) ids.insert(std::move(*key));
    } else if (kind == "blockSdt") {
      if (auto story = edit::map_string(txn, *embed->map, "story")) ids.insert(std::move(*story));
    }
  }
  return ids;
}

// An empty entry in the block sequence stands for an omitted block, and the k-th empty entry takes
// the k-th name and the k-th anchor. For [A, none, none, B] with B present, both omitted blocks
// wait under B in that order. If B is gone and nothing present follows, each gives a warning
// instead.
void place_omitted_blocks(ExportWalker& walker, const crdt::Txn& txn, StoryWalkContext& context,
                          const OmittedSource& source) {
  const auto* names = find_in(source.tables->raw_xml_names, context.story);
  const auto* sequence = find_in(source.tables->block_ids, context.story);
  if (names == nullptr || sequence == nullptr) return;
  const auto present = present_ids(txn, context);
  const auto* anchors = source.anchors != nullptr ? find_in(*source.anchors, context.story) : nullptr;
  // The next present block of each position, from one backward scan.
  std::vector<const std::string*> next_present(sequence->size(), nullptr);
  const std::string* next = nullptr;
  // The slot is filled before entry j itself is tested, so it names a block strictly after j.
  // Testing before the decrement keeps the unsigned index from wrapping and skips an empty
  // sequence.
  for (std::size_t j = sequence->size(); j-- > 0;) {
    next_present[j] = next;
    if ((*sequence)[j] && present.contains(*(*sequence)[j])) next = &*(*sequence)[j];
  }
  std::size_t k = 0;
  for (std::size_t j = 0; j < sequence->size(); ++j) {
    if ((*sequence)[j]) continue;
    OmittedElement element{k < names->size() ? (*names)[k] : std::string(), std::nullopt};
    if (anchors != nullptr && k < anchors->size()) element.anchor = (*anchors)[k];
    // Counted before the lost case is skipped, so later omitted blocks still match their own names
    // and anchors.
    ++k;
    if (next_present[j] == nullptr) {
      add_diagnostic(walker, DiagnosticCode::ProvenanceUnavailable, Severity::Warning, element.anchor,
                     "A " + element.element + " block of story " + context.story +
                         " lost every block after it, so its position is unknown.");
      continue;
    }
    auto& waiting = context.omitted_content[*next_present[j]];
    // The key is listed only while its queue is empty, so several blocks waiting for the same id
    // add it once. The test must come before the push.
    if (waiting.empty()) context.omitted_keys.push_back(*next_present[j]);
    waiting.push_back(std::move(element));
  }
}

// Relies on the spans being sorted by start. Only a span starting exactly at `position` counts, so
// a position inside a text run gives false. Without `column` either kind of break matches.
bool holds_break_embed(const crdt::Txn& txn, const edit::StoryIndex& index, std::uint32_t position,
                       std::optional<bool> column) {
  auto found = std::lower_bound(index.spans.begin(), index.spans.end(), position,
                                [](const edit::StorySpan& span, std::uint32_t p) { return span.start < p; });
  if (found == index.spans.end() || found->start != position) return false;
  const auto* embed = std::get_if<edit::span_content::Embed>(&found->content);
  if (embed == nullptr || !embed->map) return false;
  const auto kind = edit::map_string(txn, *embed->map, "_kind");
  if (!column) return kind == "pageBreak" || kind == "columnBreak";
  return kind == (*column ? "columnBreak" : "pageBreak");
}

// Handles the story's markers first, each of which may become an item of its paragraph, then the
// remaining break positions, which add no item and only mark their embed as consumed.
void place_paragraph_items(ExportWalker& walker, SessionContext& session, StoryWalkContext& context,
                           const OmittedSource& source) {
  const auto* positions = find_in(source.tables->story_positions, context.story);
  if (positions == nullptr) return;
  std::unordered_map<std::string, const ParagraphProjection*> paragraphs;
  // If two paragraphs share an id, the first one keeps it and receives the items.
  for (const auto& paragraph : context.accepted->paragraphs) paragraphs.try_emplace(paragraph.para_id, &paragraph);
  LocatorResolver resolver(session, context.story);
  const auto& index = *context.story_index;

  for (std::size_t marker_index : positions->first) {
    const auto& record = source.tables->markers[marker_index];
    auto paragraph = paragraphs.find(record.paragraph_id);
    if (paragraph == paragraphs.end()) {
      // A paragraph past the cut is merely not projected, so its marker is passed over without a
      // warning, as is a break whose paragraph is gone.
      const bool beyond = context.ids_beyond_cut && context.ids_beyond_cut->contains(record.paragraph_id);
      if (!record.break_record && !beyond) {
        add_diagnostic(walker, DiagnosticCode::ProvenanceUnavailable, Severity::Warning, std::nullopt,
                       "Omitted source content lost its paragraph to an edit.");
      }
      continue;
    }
    const auto& owner = *paragraph->second;
    auto position = resolver.resolve(record.position);
    // Both ends are allowed: with content from 10 and the mark at 25, positions 10 and 25 pass and
    // 26 fails. A position at the mark is the end of the paragraph's content.
    if (!position || *position < owner.content_start || *position > owner.mark_position) {
      add_diagnostic(walker, DiagnosticCode::ProvenanceUnavailable, Severity::Warning, std::nullopt,
                     "Source content of paragraph " + record.paragraph_id + " can no longer be placed.");
      continue;
    }
    SourceItem item;
    item.position = *position;
    if (!record.break_record) {
      item.item = SourceElementItem{record.marker};
      item.inside_object = record.inside_control;
    } else {
      const auto& source_break = *record.break_record;
      if (std::holds_alternative<seed::AtParagraphStart>(record.placement)) {
        // Such a break has no embed to check; the paragraph's attribute tells whether it still
        // applies.
        if (!attribute_is_on(owner.attributes.find("pageBreakBeforeRun"))) continue;
      } else if (const auto* placed = std::get_if<seed::PlacedAtBreak>(&record.placement)) {
        if (placed->index >= source.tables->break_positions.size()) continue;
        auto at = resolver.resolve(source.tables->break_positions[placed->index].position);
        // The embed must still stand there and be of the same kind, otherwise the source break is
        // left out without a warning.
        if (!at || !holds_break_embed(session.txn, index, *at, source_break.break_type == seed::kColumnBreak)) continue;
        context.consumed_break_positions.insert(*at);
      }
      item.item = SourceBreakItem{source_break.break_type, source_break.revision};
      item.position_path = source_break.control_path;
      item.inside_object = source_break.control_path.has_value();
    }
    // Items keep the order of the marker list; they are not sorted by position here.
    context.paragraph_source_content[record.paragraph_id].push_back(std::move(item));
  }

  for (std::size_t break_index : positions->second) {
    // Placed breaks are left to the marker loop, so one whose marker gave no item is not consumed
    // here.
    if (source.tables->placed_breaks.contains(break_index)) continue;
    const auto& locator = source.tables->break_positions[break_index];
    if (!paragraphs.contains(locator.paragraph_id)) continue;
    auto at = resolver.resolve(locator.position);
    if (at && holds_break_embed(session.txn, index, *at, std::nullopt)) context.consumed_break_positions.insert(*at);
  }
}

}  // namespace

// Looks only at the tables, so true means there is something to try, not that it will find a
// place. In-paragraph positions count under the same condition that lets `prepare_source_content`
// place them.
bool holds_source_content(const ExportWalker& walker, const StorySession* session_source, const std::string& story) {
  const auto source = omitted_source_of(walker, session_source);
  if (source.tables == nullptr) return false;
  const auto* sequence = find_in(source.tables->block_ids, story);
  const bool omitted_blocks = find_in(source.tables->raw_xml_names, story) != nullptr && sequence != nullptr &&
                              std::ranges::any_of(*sequence, [](const auto& id) { return !id.has_value(); });
  if (omitted_blocks || !source.in_paragraph) return omitted_blocks;
  const auto* positions = find_in(source.tables->story_positions, story);
  return positions != nullptr && (!positions->first.empty() || !positions->second.empty());
}

void prepare_source_content(ExportWalker& walker, SessionContext& session, StoryWalkContext& context) {
  const auto source = omitted_source_of(walker, context.session_source.get());
  if (source.tables == nullptr) return;
  place_omitted_blocks(walker, session.txn, context, source);
  if (source.in_paragraph) place_paragraph_items(walker, session, context, source);
}

}  // namespace qo::structured
