/*
 * Turns a save request and the opened package's entries into the bytes of a new package.
 * write_package locates the main part, loads the entries into one PackageParts and picks a route:
 * edited paragraphs, source paragraphs, or the route shared by full and changed-paragraph saves.
 * The steps of a route read and overwrite that same PackageParts, so their order decides which
 * text stands, and finish_package consumes it at the end. Texts prepared from paragraph-id
 * assignments travel beside it and win over rendered ones. Comment references are reconciled in
 * the model first, because the renderers read the blocks afterwards.
 */
#include "package/writer/save_driver.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "common/utf8.h"

#include "package/reader/parts/main_part.h"
#include "package/reader/parts/package_entries.h"
#include "package/reader/identity/para_id.h"
#include "package/reader/parts/part_paths.h"
#include "package/reader/parts/part_roles.h"
#include "package/writer/comment_parts.h"
#include "package/writer/comment_references.h"
#include "package/writer/json_source_ordinals.h"
#include "package/writer/core_properties.h"
#include "package/writer/edited_paragraphs.h"
#include "package/writer/header_footer_part.h"
#include "package/writer/main_part.h"
#include "package/writer/main_part_patch.h"
#include "package/writer/notes_part.h"
#include "package/writer/numbering_part.h"
#include "package/writer/package_parts.h"
#include "package/writer/paragraph_id_assignments.h"
#include "package/writer/relationship_passes.h"
#include "package/writer/relationships_editor.h"
#include "package/writer/save_error.h"
#include "package/writer/serialize/serializer_context.h"
#include "package/parse_budget.h"
#include "package/parse_limits.h"

namespace qo::writer {
namespace {

using SaveResult = std::expected<std::vector<std::uint8_t>, SaveError>;
using StepResult = std::expected<void, SaveError>;

// Notes are written under these fixed names, whereas the path of a header or footer is looked up
// through its relationship key.
constexpr std::string_view kSavedFootnotesPart = "word/footnotes.xml";
constexpr std::string_view kSavedEndnotesPart = "word/endnotes.xml";

// The main part's path through "_rels/.rels". Only that entry's bytes are read, so the table
// holds every name but no other content.
std::expected<std::string, SaveError> main_part_path(std::span<const PackageEntry> entries) {
  // The table takes over its vector, so a separate list is built; an entry other than
  // "_rels/.rels" adds just its name and an empty buffer to it.
  std::vector<PackageEntry> names;
  names.reserve(entries.size());
  for (const PackageEntry& entry : entries) {
    names.push_back({entry.name, entry.name == "_rels/.rels" ? entry.bytes : ByteBuffer{}});
  }
  const reader::PackageEntryTable table = reader::PackageEntryTable::of(std::move(names));
  // The lookup runs on a budget of its own under the default limits, created anew for each call.
  const package::ParseLimits limits;
  package::ParseBudget budget(limits);
  return reader::find_main_part_path(table, budget);
}

// The opened comment parts re-stamped with the comment part assignments; false when there are
// none or they cannot be applied, so the comments are written from the model.
bool put_assigned_comment_parts(const std::optional<ParagraphIdAssignments>& assignments, PackageParts& parts) {
  if (!assignments) return false;
  // Points into `assignments`, which outlives this call. The loop does not stop at a match, so
  // with several groups for this name the last one is used.
  const PartParagraphIdAssignment* group = nullptr;
  for (const PartParagraphIdAssignment& part : assignments->parts) {
    if (part.part_name == "word/comments.xml") group = &part;
  }
  if (group == nullptr) return false;
  auto written = write_comment_parts(parts, group->paragraph_ids);
  // The error is dropped on purpose of the fallback: false makes write_package call
  // write_comments_xml instead. No part has been put at this point, so the fallback does not meet
  // a half-replaced set.
  if (!written) return false;
  for (auto& [name, text] : *written) parts.put_part(name, text);
  return true;
}

// Whether the prepared parts hold the part a writer addresses by `name`.
bool prepared_holds(const PreparedParts& prepared, const PackageParts& parts, std::string_view name) {
  if (prepared.contains(name)) return true;
  // The assignments may name the main part "word/document.xml" although the package keeps it
  // elsewhere. With a main part at "word/body.xml", a prepared "word/document.xml" still counts as
  // holding it; take_prepared_main_part tries the same two names in the same order.
  if (name == parts.main_part_path()) return prepared.contains(std::string_view("word/document.xml"));
  return false;
}

// How each story is written in this save, in story order: body, headers, footers, footnotes,
// endnotes, footnote separators, endnote separators.
std::vector<StoryMode> story_modes(const SaveRequest& request, const RelationshipIndex& index,
                                   const PackageParts& parts, const PreparedParts& prepared,
                                   const std::optional<std::set<std::string, std::less<>>>& changed) {
  // The result is indexed by story number in reconcile_comment_references, so one mode must be
  // pushed for each story that stories_of lists, in the same order, including stories that are
  // kept.
  std::vector<StoryMode> modes;
  // A prepared main part is checked first because write_package also prefers it, in full and
  // selective saves alike; the model's body is then not rendered.
  if (prepared_holds(prepared, parts, parts.main_part_path())) {
    modes.push_back({StoryMode::Kept{}});
  } else if (changed) {
    modes.push_back({StoryMode::ChangedParagraphs{*changed}});
  } else {
    modes.push_back({StoryMode::Regenerated{}});
  }
  for (const auto* list : {&request.headers, &request.footers}) {
    for (const model::HeaderFooterEntry& entry : *list) {
      // A failed or absent path counts as kept here. The error itself is not lost:
      // write_header_footer_parts repeats the lookup, returns the error, and skips an entry
      // without a path.
      auto path = story_part_path(index, entry.key, list == &request.headers, parts.main_part_path());
      // `changed` plays no part here, since headers and footers are written from the model in a
      // selective save too.
      const bool regenerated = path && *path && !prepared_holds(prepared, parts, **path);
      modes.push_back(regenerated ? StoryMode{StoryMode::Regenerated{}} : StoryMode{StoryMode::Kept{}});
    }
  }
  const auto notes = [&](const std::vector<model::Note>& list, std::string_view part) {
    // Notes parts are written only by a full save, so a present `changed` keeps them whole. In a
    // full save a note that carries verbatim XML is still treated as kept, while its neighbours
    // are regenerated.
    const bool kept_part = changed || prepared_holds(prepared, parts, part);
    for (const model::Note& note : list) {
      const bool regenerated = !kept_part && !note.verbatim_xml;
      modes.push_back(regenerated ? StoryMode{StoryMode::Regenerated{}} : StoryMode{StoryMode::Kept{}});
    }
  };
  // This order follows stories_of, with separators last. It differs from notes_in_part_order,
  // which puts separators first; swapping calls here would give notes the mode of another story.
  notes(request.footnotes, kSavedFootnotesPart);
  notes(request.endnotes, kSavedEndnotesPart);
  notes(request.footnote_separators, kSavedFootnotesPart);
  notes(request.endnote_separators, kSavedEndnotesPart);
  return modes;
}

// Every story's blocks in story order.
std::vector<std::vector<model::BlockContent>*> stories_of(SaveRequest& request) {
  // The pointers reach into `request`, so they hold only while it stays in place and its header,
  // footer and note lists are not resized. The body is at index 0, which source_paragraph_save
  // relies on when it sets the front mode.
  std::vector<std::vector<model::BlockContent>*> stories{&request.document.content};
  for (auto* list : {&request.headers, &request.footers}) {
    for (model::HeaderFooterEntry& entry : *list) stories.push_back(&entry.record.content);
  }
  for (auto* notes : {&request.footnotes, &request.endnotes, &request.footnote_separators,
                      &request.endnote_separators}) {
    for (model::Note& note : *notes) stories.push_back(&note.content);
  }
  return stories;
}

// Comment references of the paragraphs written anew: every comment keeps at most one
// reference, in the paragraph of its range end when that is written anew, and none that kept
// content already holds.
void reconcile_comment_references(SaveRequest& request, const std::vector<StoryMode>& modes) {
  // Works in two passes over a flat list of paragraph facts: the first learns which comments are
  // already settled, the second marks surplus references. The marks are then applied to the model
  // blocks in one walk, so this must run before the blocks are rendered.
  const std::vector<std::vector<model::BlockContent>*> stories = stories_of(request);
  const bool any_range_end = std::ranges::any_of(stories, [](const std::vector<model::BlockContent>* story) {
    return std::ranges::any_of(*story, holds_comment_range_end);
  });
  if (!any_range_end) return;  // only references to a comment with a range end are ever removed
  // Facts are gathered story by story and block by block. The position in this list is the
  // paragraph's identity from here on: `regenerated`, `flags` and the removal cursor all use it.
  std::vector<ParagraphCommentFacts> facts;
  for (std::size_t story = 0; story < stories.size(); ++story) {
    const auto& blocks = *stories[story];
    for (std::size_t i = 0; i < blocks.size(); ++i) collect_paragraph_comment_facts(blocks[i], story, i, false, facts);
  }
  // Decided per paragraph rather than per story, because a changed-paragraph save mixes kept and
  // rewritten paragraphs within the body.
  std::vector<bool> regenerated(facts.size());
  for (std::size_t p = 0; p < facts.size(); ++p) regenerated[p] = modes[facts[p].story_index].regenerates(facts[p]);

  std::unordered_set<double> has_end;
  std::unordered_set<double> settled;  // ends in regenerated text, references in kept text
  // This pass has to finish before any reference is judged: a range end or a kept reference late
  // in the document also rules out a reference in an earlier paragraph.
  for (std::size_t p = 0; p < facts.size(); ++p) {
    for (const double id : facts[p].range_end_ids) {
      has_end.insert(id);
      if (regenerated[p]) settled.insert(id);
    }
    if (!regenerated[p]) settled.insert(facts[p].reference_ids.begin(), facts[p].reference_ids.end());
  }
  std::vector<std::vector<bool>> flags(facts.size());
  std::unordered_set<double> kept_elsewhere;
  bool any = false;
  for (std::size_t p = 0; p < facts.size(); ++p) {
    // Kept paragraphs get a row of false flags as well, so that row numbers stay equal to fact
    // numbers.
    flags[p].assign(facts[p].reference_ids.size(), false);
    if (!regenerated[p]) continue;
    // Example: comment 7 ends in rewritten paragraph B, with one reference in rewritten paragraph
    // A and two in B. The end puts 7 in `settled`, so A's reference is removed; in B the first
    // insert into `seen_here` succeeds and that reference stays, while the second insert fails and
    // its reference goes.
    const std::unordered_set<double> own_ends(facts[p].range_end_ids.begin(), facts[p].range_end_ids.end());
    std::unordered_set<double> seen_here;
    for (std::size_t r = 0; r < facts[p].reference_ids.size(); ++r) {
      const double id = facts[p].reference_ids[r];
      // A comment whose range end appears in no story keeps its references, however many there
      // are.
      if (!has_end.contains(id)) continue;
      // When a comment is not settled, the first rewritten reference in story order stays. If its
      // range end lies in kept text and references sit in rewritten paragraphs 3 and 4, paragraph
      // 3 inserts the id into `kept_elsewhere` and keeps its reference, and paragraph 4 loses its
      // own.
      const bool remove = own_ends.contains(id) ? !seen_here.insert(id).second
                                                : settled.contains(id) || !kept_elsewhere.insert(id).second;
      flags[p][r] = remove;
      any = any || remove;
    }
  }
  if (!any) return;
  const RemovalFlags removal(std::move(flags));
  // One cursor runs through all stories without being reset, because the flags are numbered across
  // stories. The walk has to meet paragraphs in the order in which the facts were collected.
  std::size_t cursor = 0;
  for (std::vector<model::BlockContent>* story : stories) {
    for (model::BlockContent& block : *story) drop_marked_block_comment_refs(block, removal, cursor);
  }
}

// The notes of one part, separators first.
std::vector<const model::Note*> notes_in_part_order(const std::vector<model::Note>& separators,
                                                    const std::vector<model::Note>& notes) {
  // The list borrows the notes, so both vectors must outlive its use.
  std::vector<const model::Note*> all;
  all.reserve(separators.size() + notes.size());
  for (const model::Note& note : separators) all.push_back(&note);
  for (const model::Note& note : notes) all.push_back(&note);
  return all;
}

// Handles footnotes, then endnotes, in the same way: a prepared text is put as it is, otherwise
// separators and notes are rendered together. A footnote failure returns before endnotes are
// tried.
StepResult write_notes_parts(const SaveRequest& request, PreparedParts& prepared, PackageParts& parts,
                             SerializerContext& context) {
  const auto one = [&](std::string_view part, const std::vector<model::Note>& separators,
                       const std::vector<model::Note>& notes, std::string_view element,
                       std::string_view root) -> StepResult {
    if (const auto found = prepared.find(part); found != prepared.end()) {
      parts.put_part(part, found->second);
      return {};
    }
    const std::vector<const model::Note*> all = notes_in_part_order(separators, notes);
    // With neither separators nor notes no text is put, so whatever the package holds under this
    // name is left alone.
    if (all.empty()) return {};
    auto text = write_notes_part(all, element, root, context);
    if (!text) return std::unexpected(std::move(text.error()));
    parts.put_part(part, *text);
    return {};
  };
  if (auto done = one(kSavedFootnotesPart, request.footnote_separators, request.footnotes, "footnote", "footnotes");
      !done) {
    return done;
  }
  return one(kSavedEndnotesPart, request.endnote_separators, request.endnotes, "endnote", "endnotes");
}

// Renders the headers and then the footers into the parts that their relationship keys lead to. It
// stops at the first error, by which time earlier entries have already been put.
StepResult write_header_footer_parts(const SaveRequest& request, const RelationshipIndex& index,
                                     PackageParts& parts, SerializerContext& context) {
  for (const auto* list : {&request.headers, &request.footers}) {
    const bool header = list == &request.headers;
    for (const model::HeaderFooterEntry& entry : *list) {
      auto path = story_part_path(index, entry.key, header, parts.main_part_path());
      if (!path) return std::unexpected(std::move(path.error()));
      // No path is not an error: the entry is passed over and nothing is written for it.
      if (!*path) continue;
      auto text = write_header_footer_part(entry.record, header, context);
      if (!text) return std::unexpected(std::move(text.error()));
      parts.put_part(**path, *text);
    }
  }
  return {};
}

// Prepared header and footer texts replace what the header and footer writer put.
void put_prepared_header_footer_parts(const SaveRequest& request, PreparedParts& prepared, PackageParts& parts) {
  // Must run after write_header_footer_parts, since the later put is the one that stands.
  if (prepared.empty()) return;
  // Walks the relationships rather than the request's header and footer lists, so a prepared text
  // is also placed when its part has no record in those lists.
  for (const model::Relationship& relationship : request.relationships) {
    const bool story = relationship.type == kHeaderRelationshipType || relationship.type == kFooterRelationshipType;
    // An external target does not name a part of this package, so there is nothing to replace.
    if (!story || relationship.target_mode == model::TargetMode::External) continue;
    auto path = reader::resolve_target_path(parts.main_part_path(), relationship.target);
    if (!path || path->empty()) continue;
    if (const auto found = prepared.find(*path); found != prepared.end()) {
      // The text is moved out and its entry erased. A second relationship that resolves to the
      // same part then finds nothing and leaves the text just put, instead of overwriting it with
      // a moved-from string.
      parts.put_part(*path, std::move(found->second));
      prepared.erase(found);
    }
  }
}

// The main part text the paragraph-id assignments prepared, taken out of the prepared parts;
// none when they hold no main part.
std::expected<std::optional<std::string>, SaveError> take_prepared_main_part(PreparedParts& prepared,
                                                                             const PackageParts& parts) {
  // The actual main part path is tried before the conventional name, so when both are present the
  // former is used and the latter stays in the map.
  auto found = prepared.find(parts.main_part_path());
  if (found == prepared.end()) found = prepared.find(std::string_view("word/document.xml"));
  if (found == prepared.end()) return std::nullopt;
  std::string text = std::move(found->second);
  prepared.erase(found);
  if (!is_valid_utf8(text)) {
    // Decodes again from the start only to locate the first bad sequence for the message. A
    // sequence that runs to the end of the text is called incomplete. If decoding fails at index
    // 10 and stops at 11 with more text behind it, the message reads "invalid utf-8 sequence of 1
    // bytes from index 10".
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t before = at;
      if (next_utf8_code_point(text, at) < 0) {
        if (at >= text.size()) {
          return std::unexpected(save_error_owned("incomplete utf-8 byte sequence from index " + std::to_string(before)));
        }
        return std::unexpected(save_error_owned("invalid utf-8 sequence of " + std::to_string(at - before) +
                                                " bytes from index " + std::to_string(before)));
      }
    }
  }
  return std::optional<std::string>(std::move(text));
}

// The changed-paragraph save's main part: the opened part patched directly, else the changed
// paragraphs spliced from a full render, else refused. With no changed ids the opened bytes
// stay as they are, whatever their encoding.
StepResult changed_paragraph_main_part(const SaveRequest& request, PackageParts& parts, SerializerContext& context) {
  // Looked up before the ids are checked, so a package without this part is refused even when no
  // paragraph changed.
  const auto bytes = parts.get_part("word/document.xml");
  if (!bytes) return std::unexpected(save_error("selective save has no word/document.xml"));
  const std::vector<std::string>& ids = request.selective->changed_paragraph_ids;
  if (ids.empty()) return {};
  const std::string text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (!is_valid_utf8(text)) return std::unexpected(save_error("the main document part is not UTF-8"));
  auto direct = patch_changed_paragraphs(request.document.content, text, ids, context);
  if (!direct) return std::unexpected(std::move(direct.error()));
  // The patcher has three outcomes: an error ends the save, a text is put, and an empty result
  // falls through to the full render below.
  if (*direct) {
    parts.put_part("word/document.xml", **direct);
    return {};
  }
  auto rendered = render_main_part(request.document, context);
  if (!rendered) return std::unexpected(std::move(rendered.error()));
  auto spliced = splice_regenerated_paragraphs(text, *rendered, ids);
  // The full render is not put in place of a failed splice, because that would rewrite paragraphs
  // the caller did not list as changed.
  if (!spliced) return std::unexpected(save_error("selective document patch is unsafe"));
  parts.put_part("word/document.xml", *spliced);
  return {};
}

// The source-paragraph save: only the main part's addressed paragraphs are written anew, and
// core properties when asked; nothing else of a full save runs.
SaveResult source_paragraph_save(SaveRequest request, PackageParts parts, const SerializerOptions& determinism) {
  // Refers into `request`, which this function owns by value, so the reference holds until it
  // returns.
  const SourceParagraphs& source = *request.selective->source_paragraphs;
  StoryMode::AddressedBlocks addressed;
  for (const SourceParagraph& paragraph : source.paragraphs) addressed.block_indexes.insert(paragraph.block_index);
  // Sized from stories_of so that the modes line up with the story numbers; only the body, at the
  // front, is then given addressed blocks.
  std::vector<StoryMode> modes(stories_of(request).size(), StoryMode{StoryMode::Kept{}});
  modes.front() = StoryMode{std::move(addressed)};
  // Changes the model's blocks, so it has to come before patch_main_part reads them.
  reconcile_comment_references(request, modes);
  const auto bytes = parts.get_part("word/document.xml");
  if (!bytes) return std::unexpected(save_error("selective save has no word/document.xml"));
  auto context = SerializerContext::create(determinism);
  if (!context) return std::unexpected(std::move(context.error()));
  auto patched = patch_main_part(request.document.content, *bytes, source, *context);
  if (!patched) return std::unexpected(std::move(patched.error()));
  parts.put_part("word/document.xml", *patched);
  if (auto stamped = update_core_properties(request.core_properties, parts, context->clock); !stamped) {
    return std::unexpected(std::move(stamped.error()));
  }
  return finish_package(std::move(parts));
}

// The edited-paragraph save: every entry stays as it was opened but for the edited paragraphs
// of the main part and, when asked, the core properties.
SaveResult edited_paragraph_save(const SaveRequest& request, PackageParts parts, const SerializerOptions& determinism) {
  // Created even when there are no edits, because the core properties below are stamped with its
  // clock.
  auto context = SerializerContext::create(determinism);
  if (!context) return std::unexpected(std::move(context.error()));
  const std::vector<EditedParagraph>& edited = *request.edited_paragraphs;
  // An empty list is a valid request: the main part is then neither read nor put, and only the
  // core properties may change. Comment references are not reconciled on this route.
  if (!edited.empty()) {
    const auto text = parts.get_part_text("word/document.xml");
    if (!text) return std::unexpected(save_error("selective save has no word/document.xml"));
    auto patched = patch_edited_paragraphs(request.document.content, *text, edited, *context);
    if (!patched) return std::unexpected(std::move(patched.error()));
    parts.put_part("word/document.xml", *patched);
  }
  if (auto stamped = update_core_properties(request.core_properties, parts, context->clock); !stamped) {
    return std::unexpected(std::move(stamped.error()));
  }
  return finish_package(std::move(parts));
}

}  // namespace

// Checks the clock and finds the main part before any route is chosen. The edited-paragraph route
// is tested first, so `selective` is not looked at when both are present; source paragraphs come
// next, and the rest is shared by full and changed-paragraph saves.
SaveResult write_package(SaveRequest request, std::span<const PackageEntry> entries, const StoredPackage& stored) {
  // Holds the seed and clock apart from `request`, which is moved into source_paragraph_save on
  // one route.
  const SerializerOptions determinism{request.determinism_seed, request.clock};
  if (auto checked = parse_serializer_clock(determinism); !checked) return std::unexpected(std::move(checked.error()));
  auto main_path = main_part_path(entries);
  if (!main_path) return std::unexpected(std::move(main_path.error()));
  PackageParts parts(entries, *main_path, reader::relationships_part_path(*main_path), stored);
  if (request.edited_paragraphs) return edited_paragraph_save(request, std::move(parts), determinism);

  if (request.selective && request.selective->source_paragraphs) {
    if (!request.selective->changed_paragraph_ids.empty()) {
      return std::unexpected(save_error("source paragraphs and changed paragraph ids cannot be combined"));
    }
    return source_paragraph_save(std::move(request), std::move(parts), determinism);
  }
  const bool full = !request.selective;
  // Stories are written to the parts their relationships name: never over a part of another role.
  const auto exists = [&parts](std::string_view path) { return parts.get_part(path).has_value(); };
  if (auto roles = reader::check_part_roles(request.relationships, parts.main_part_path(),
                                            reader::relationships_part_path(parts.main_part_path()), exists);
      !roles) {
    return std::unexpected(std::move(roles.error()));
  }
  const RelationshipIndex index = index_relationships(request.relationships);
  PreparedParts prepared;
  // Moved into a local because the assignments are needed twice: now to prepare parts, and later
  // to re-stamp the comment parts.
  std::optional<ParagraphIdAssignments> assignments = std::move(request.paragraph_id_assignments);
  request.paragraph_id_assignments.reset();
  if (assignments) {
    auto applied = apply_paragraph_id_assignments(*assignments, request, index, parts);
    if (!applied) return std::unexpected(std::move(applied.error()));
    prepared = std::move(*applied);
  }
  // An empty set is not the same as no set. A selective save without ids still holds a set, so
  // story_modes treats its body as changed paragraphs with none listed instead of regenerating it.
  std::optional<std::set<std::string, std::less<>>> changed;
  if (!full) changed.emplace(request.selective->changed_paragraph_ids.begin(),
                             request.selective->changed_paragraph_ids.end());

  // Needs the prepared parts to know which stories are kept, and must precede the renderers below,
  // which read the blocks it edits.
  reconcile_comment_references(request, story_modes(request, index, parts, prepared, changed));
  // Relationships are written only by a full save. A selective save just has its header and footer
  // parts checked.
  if (full) {
    if (auto done = write_image_relationships(request, index, parts); !done) return std::unexpected(done.error());
    if (auto done = write_document_relationships(request, index, parts); !done) return std::unexpected(done.error());
    if (auto done = write_hyperlink_relationships(request, index, parts); !done) return std::unexpected(done.error());
  } else if (auto checked = check_selective_header_footer_parts(request, parts); !checked) {
    return std::unexpected(std::move(checked.error()));
  }

  auto context = SerializerContext::create(determinism);
  if (!context) return std::unexpected(std::move(context.error()));
  // Sources of the main part in order of preference: the prepared text, a full render, then the
  // changed-paragraph patch. The prepared text leaves the map here, so the later header and footer
  // step cannot meet it.
  if (auto prepared_main = take_prepared_main_part(prepared, parts); !prepared_main) {
    return std::unexpected(std::move(prepared_main.error()));
  } else if (*prepared_main) {
    parts.put_part("word/document.xml", **prepared_main);
  } else if (full) {
    auto main = render_main_part(request.document, *context);
    if (!main) return std::unexpected(std::move(main.error()));
    parts.put_part("word/document.xml", *main);
  } else if (auto patched = changed_paragraph_main_part(request, parts, *context); !patched) {
    return std::unexpected(std::move(patched.error()));
  }

  if (auto done = write_header_footer_parts(request, index, parts, *context); !done) return std::unexpected(done.error());
  put_prepared_header_footer_parts(request, prepared, parts);
  if (full) {
    if (auto done = register_header_footer_parts(request, parts); !done) return std::unexpected(done.error());
    if (auto done = write_numbering_part(request.numbering, parts); !done) return std::unexpected(done.error());
  }
  // The && skips both comment writers when the comments are unchanged. Otherwise the re-stamped
  // parts are tried first, and false leads to writing the comments from the model.
  if (!request.comments_unchanged && !put_assigned_comment_parts(assignments, parts)) {
    if (comments_need_para_ids(request)) {
      // This assignment replaces the whole set, so it comes first and the model's ids are added to
      // it. Both sources are needed: the opened entries and the request's own body, headers,
      // footers and notes.
      context->used_para_ids = reader::collect_used_para_ids(entries);
      collect_body_para_ids(request.document, context->used_para_ids);
      collect_header_footer_para_ids(request.headers, context->used_para_ids);
      collect_header_footer_para_ids(request.footers, context->used_para_ids);
      for (const auto* notes : {&request.footnotes, &request.endnotes, &request.footnote_separators,
                                &request.endnote_separators}) {
        collect_note_para_ids(*notes, context->used_para_ids);
      }
    }
    if (auto done = write_comments_xml(request, parts, *context); !done) return std::unexpected(done.error());
  }
  // Skipped in a selective save, which matches the kept mode that story_modes gives its notes.
  if (full) {
    if (auto done = write_notes_parts(request, prepared, parts, *context); !done) return std::unexpected(done.error());
  }
  if (auto stamped = update_core_properties(request.core_properties, parts, context->clock); !stamped) {
    return std::unexpected(std::move(stamped.error()));
  }
  return finish_package(std::move(parts));
}

// The view is returned after the local `parts` is gone; it borrows from `entries`, so the caller
// must keep those alive while using it. A failed main part lookup becomes an empty result, without
// its error.
std::optional<std::string_view> opened_main_part_text(std::span<const PackageEntry> entries) {
  auto main_path = main_part_path(entries);
  if (!main_path) return std::nullopt;
  const PackageParts parts(entries, *main_path, reader::relationships_part_path(*main_path));
  return parts.get_part_text("word/document.xml");
}

}  // namespace qo::writer
