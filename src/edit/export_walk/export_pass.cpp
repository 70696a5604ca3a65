/*
 * Runs the structured export over a document and decides which of two byte budgets its content
 * answers to. A pass charges the empty envelope first, then lists the sections, gathers the
 * stories and takes them in order: charge, append, walk. The walker carries the shared state, so a
 * stop set deep inside a walk ends the loop before the next story. An untruncated plain pass is
 * returned whole. A truncated one is cut back to where a pass with room for the notice would have
 * stopped, or is replaced by such a pass when the two read different things.
 */
#include "edit/export_walk/export_pass.h"

#include <limits>
#include <utility>

#include "common/json/emit.h"
#include "common/json/object.h"
#include "edit/core/story_index.h"
#include "edit/export_walk/source_access.h"
#include "edit/export_walk/walk_values.h"
#include "edit/structured/byte_sinks.h"
#include "edit/structured/editing_value_json.h"
#include "model/json/document/section_properties_json.h"

namespace qo::structured {

namespace {

// Counts the JSON bytes of a value through a counting sink, so callers can refuse a long value
// before converting it.
std::uint64_t plain_value_length(const crdt::Any& value) {
  JsonByteCounter counter;
  any_json_len(value, counter);
  return counter.count();
}

// Measures the values as one JSON array, brackets and commas included, the same measure that
// walk_comment_body adds up by hand for plain values.
std::uint64_t json_values_length(const std::vector<json::Value>& values) {
  JsonByteCounter counter;
  json::Emitter out(counter);
  out.begin_array();
  for (const auto& value : values) out.value(value);
  out.end_array();
  return counter.count();
}

// A value that does not parse gives none, which callers treat like a section without properties.
std::optional<model::SectionProperties> read_section_value(const json::Value& value) {
  auto read = model::read_section_properties_from_value(value);
  if (!read) return std::nullopt;
  return std::move(*read);
}

// An absent key, a value that is not plain, null and undefined all come back as none, so callers
// have a single empty case to test.
std::optional<crdt::Any> plain_attribute(const crdt::Txn& txn, const crdt::MapRef& map, std::string_view key) {
  auto value = map.get(txn, key);
  if (!value) return std::nullopt;
  auto* plain = std::get_if<crdt::Any>(&*value);
  if (plain == nullptr || plain->is_null() || plain->is(crdt::Any::Kind::Undefined)) return std::nullopt;
  return std::move(*plain);
}

// {"type":"paragraph","content":[{"type":"run","content":[{"type":"text","text":T}]}]}
json::Value paragraph_of_text(const std::string& text) {
  json::Object text_item;
  text_item.emplace("type", json::Value("text"));
  text_item.emplace("text", json::Value(text));
  json::Array run_content;
  run_content.push_back(json::Value(std::move(text_item)));
  json::Object run;
  run.emplace("type", json::Value("run"));
  run.emplace("content", json::Value(std::move(run_content)));
  json::Array paragraph_content;
  paragraph_content.push_back(json::Value(std::move(run)));
  json::Object paragraph;
  paragraph.emplace("type", json::Value("paragraph"));
  paragraph.emplace("content", json::Value(std::move(paragraph_content)));
  return json::Value(std::move(paragraph));
}

// Fills walker.sections in body order: one entry for each paragraph mark that carries section
// data, then a last entry from the source record. A body whose marks carry none still ends with
// that one entry, so the table is never empty.
void build_sections(ExportWalker& walker, SessionContext& session) {
  if (auto body = edit::story_map(session.txn, "body")) {
    const auto index = session.document.story_index("body", *body, session.txn);
    for (const auto& span : index->spans) {
      const auto* mark = std::get_if<edit::span_content::Pilcrow>(&span.content);
      if (mark == nullptr) continue;
      auto properties_value = plain_attribute(session.txn, mark->map, "sectPr");
      auto break_value = plain_attribute(session.txn, mark->map, "sectionBreakType");
      if (!properties_value && !break_value) continue;
      SectionEntry entry;
      // Properties over the read allowance are left out, but the section keeps its entry, so the
      // positions of later sections do not shift. In a shadowed pass this check can also mark the
      // two passes as diverged.
      if (properties_value && walker.read_allowed(plain_value_length(*properties_value))) {
        entry.section_properties = read_section_value(any_to_json_value(*properties_value));
      }
      // The start type inside the properties wins. The separate break attribute is the fallback,
      // also when the properties were too long or did not parse.
      if (entry.section_properties && entry.section_properties->section_start) {
        entry.break_type = entry.section_properties->section_start;
      } else {
        entry.break_type = any_as_text(break_value ? &*break_value : nullptr);
      }
      entry.section_para_id = edit::map_string(session.txn, mark->map, "paraId").value_or("");
      walker.sections.push_back(std::move(entry));
    }
  }
  SectionEntry last;
  if (auto value = final_section_properties_of(walker.source_view.get())) last.section_properties = read_section_value(*value);
  if (last.section_properties) last.break_type = last.section_properties->section_start;
  walker.sections.push_back(std::move(last));
  // try_emplace keeps the first section when a paragraph id repeats. The last section has no
  // paragraph id and is therefore found by its position alone.
  for (std::size_t i = 0; i < walker.sections.size(); ++i) {
    if (const auto& id = walker.sections[i].section_para_id) walker.section_by_para_id.try_emplace(*id, i);
  }
}

void collect_story_keys(ExportWalker& walker, const crdt::Txn& txn) {
  auto stories = txn.root_map("stories");
  if (!stories) return;
  // The entries come in ascending key order, so each key goes in at the end.
  for (auto& [key, value] : stories->entries(txn)) {
    (void)value;
    walker.document_story_keys.insert(walker.document_story_keys.end(), std::move(key));
  }
}

// Gives the size of the envelope with no stories or diagnostics in it, so that later charges for
// these add up without counting anything twice. It works on a copy because the clearing must not
// reach the walker's content.
std::uint64_t empty_content_length(const DocxStructuredContent& content) {
  DocxStructuredContent empty = content;
  empty.stories.clear();
  empty.diagnostics.clear();
  empty.truncated = false;
  return empty.json_len();
}

// The body of a comment story: measured, seeded and walked in a pooled session.
void walk_comment_body(ExportWalker& walker, const StoryItem& item, const CommentBody& body,
                       std::optional<Anchor> comment_anchor) {
  // The story is already in the content when this runs, so the early returns below leave it there
  // without blocks. An empty text is not among them: it still becomes one paragraph.
  const std::string& key = item.story.story;
  if (std::holds_alternative<NoCommentBody>(body)) return;
  if (const auto* values = std::get_if<CommentBodyValues>(&body); values && values->values.empty()) return;
  if (const auto* blocks = std::get_if<CommentBodyBlocks>(&body); blocks && blocks->blocks.empty()) return;
  // Without an anchor there is nothing to tie the blocks to, so a notice replaces the body. It is
  // flushed here because this path never reaches walk_story.
  if (!comment_anchor) {
    add_diagnostic(walker, DiagnosticCode::ProvenanceUnavailable, Severity::Info, std::nullopt,
                   "Comment story " + key +
                       " has no source element and annotates no remaining text, so its body is not exported.");
    flush_story_diagnostics(walker);
    return;
  }
  // The body is measured in its own form before the JSON blocks are built, so an oversized one
  // costs no conversion.
  std::uint64_t measure = 0;
  std::vector<json::Value> seeded;
  if (const auto* text = std::get_if<CommentBodyText>(&body)) {
    measure = text->text.size();
  } else if (const auto* values = std::get_if<CommentBodyValues>(&body)) {
    // Two brackets plus the commas between values: three values of 10 bytes give 2 + 2 + 30 = 34.
    // The subtraction cannot wrap, since an empty list has already returned.
    measure = 2 + (values->values.size() - 1);
    for (const auto& value : values->values) measure += plain_value_length(value);
  } else {
    measure = json_values_length(std::get<CommentBodyBlocks>(body).blocks);
  }
  // Unlike an oversized section value, an oversized comment body ends the whole pass, with the
  // oversized notice.
  if (!walker.read_fits(measure)) {
    walker.stop_oversized();
    return;
  }
  if (const auto* text = std::get_if<CommentBodyText>(&body)) {
    seeded.push_back(paragraph_of_text(text->text));
  } else if (const auto* values = std::get_if<CommentBodyValues>(&body)) {
    for (const auto& value : values->values) seeded.push_back(any_to_json_value(value));
  } else {
    seeded = std::get<CommentBodyBlocks>(body).blocks;
  }
  auto session = seed_story_session(walker, key, seeded);
  // A body that cannot be seeded costs a warning on this story; the pass goes on with the next
  // one.
  if (!session) {
    add_diagnostic(walker, DiagnosticCode::UnsupportedContent, Severity::Warning, comment_anchor,
                   "The body of comment story " + key + " could not be read.");
    flush_story_diagnostics(walker);
    return;
  }
  if (std::holds_alternative<CommentBodyBlocks>(body)) {
    (*session)->omitted_block_anchors = comment_block_anchors_of(walker.source_view.get(), key);
  }
  // The depth covers just this nested walk. Raise and lower must stay paired, or later stories
  // would be walked at the wrong depth.
  ++walker.session_depth;
  {
    SessionContext context(*(*session)->session_document);
    walk_story(walker, context, key, *session, std::move(comment_anchor), std::string("word/comments.xml"));
  }
  --walker.session_depth;
}

// The walker after one pass; a plain pass keeps the shadow of the reserving one when `shadowed`.
ExportWalker run_pass(edit::EditingDoc& document, const ExportOptions& options, PassMode mode, bool shadowed) {
  ExportWalker walker = make_export_walker(options);
  walker.source_view = source_record(document);
  walker.outline_sheet = outline_sheet_of(walker.source_view.get());
  // The longer notice and its comma.
  const std::uint64_t reserve =
      1 + Diagnostic{DiagnosticCode::Truncated, Severity::Warning, std::nullopt, kOversizedMessage}.json_len();
  // Charging the reserve up front makes every later byte check leave room for the notice, which
  // finish_export appends without a check of its own.
  walker.bytes_used = empty_content_length(walker.content) + (mode == PassMode::ReserveNotice ? reserve : 0);
  // The shadow starts live, not diverged and with no stop. It follows what the reserving pass
  // would decide while this one spends the full budget.
  if (shadowed && mode == PassMode::Plain) walker.shadow = ReserveShadow{reserve, true, false, std::nullopt};

  SessionContext session(document);
  collect_story_keys(walker, session.txn);
  build_sections(walker, session);

  auto items = collect_export_stories(walker, session);
  // Diagnostics from choosing the stories are charged before any story is. If they do not fit, the
  // pass ends with no story at all.
  if (!flush_story_diagnostics(walker)) return walker;
  for (auto& item : items) {
    if (walker.stopped) return walker;
    std::optional<Anchor> comment_anchor;
    if (item.story.comment) {
      comment_anchor = comment_anchor_of(walker.source_view.get(), item.story.comment->id);
      // The anchor from the source record is preferred; the first place the comment annotates
      // stands in for it. With neither, the body is not exported.
      if (!comment_anchor && !item.story.comment->anchors.empty()) comment_anchor = item.story.comment->anchors.front();
    }
    // The story is charged as it stands before its walk; its blocks are charged one by one as they
    // are emitted. The extra byte is the comma after an earlier story.
    const std::uint64_t charge = item.story.json_len() + (walker.content.stories.empty() ? 0 : 1);
    if (!walker.bytes_fit(walker.bytes_used + charge)) {
      walker.stop();
      return walker;
    }
    walker.bytes_used += charge;
    // The story must be in the content before its walk, because emit_block appends to the last
    // story there.
    walker.content.stories.push_back(item.story);
    if (!item.comment_body) {
      walk_story(walker, session, item.story.story, nullptr, std::nullopt,
                 story_source_part_of(walker.source_view.get(), item.story.story));
    } else {
      walk_comment_body(walker, item, *item.comment_body, std::move(comment_anchor));
    }
  }
  // The notice is given once for the whole pass. If the last walk stopped the walker, the flush
  // refuses and the notice is not added.
  if (walker.revision_content_excluded) {
    add_diagnostic(walker, DiagnosticCode::RevisionContentExcluded, Severity::Info, std::nullopt,
                   walker.options->revision_view == RevisionView::Original
                       ? "Pending insertions are excluded from the original view."
                       : "Pending deletions are excluded from the accepted view.");
    flush_story_diagnostics(walker);
  }
  return walker;
}

// Drops what the content gained after `mark` and marks it truncated as the mark says.
void cut_back_to(ExportWalker& walker, const ContentMark& mark) {
  auto& content = walker.content;
  // Stories are cut first, so that back() is the story that was last when the mark was taken. With
  // a mark of 3 stories and 5 blocks, a fourth story goes and the third keeps its first five
  // blocks.
  content.stories.erase(content.stories.begin() + static_cast<std::ptrdiff_t>(mark.stories), content.stories.end());
  if (!content.stories.empty()) {
    auto& blocks = content.stories.back().blocks;
    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(mark.last_story_blocks), blocks.end());
  }
  content.diagnostics.erase(content.diagnostics.begin() + static_cast<std::ptrdiff_t>(mark.diagnostics),
                            content.diagnostics.end());
  walker.oversized_stop = mark.oversized;
}

}  // namespace

// Runs one pass without a shadow, so the result follows from the given mode alone.
DocxStructuredContent build_structured_content(edit::EditingDoc& document, const ExportOptions& options,
                                               PassMode mode) {
  return finish_export(run_pass(document, options, mode, false));
}

// Usually gets by with one pass. With a limit of 1000 and a reserve of 150, a total of 900 sets
// the shadow's mark, since 1050 is over. If the export ends at 950, the mark is ignored and the
// content is whole; if it would pass 1000, the content is cut back to the mark and the notice
// fits.
DocxStructuredContent build_export_content(edit::EditingDoc& document, const ExportOptions& options) {
  {
    ExportWalker plain = run_pass(document, options, PassMode::Plain, true);
    if (!plain.content.truncated) return finish_export(std::move(plain));
    if (!plain.shadow.diverged) {
      // With no mark, something other than bytes ended the pass, such as the block limit, and the
      // reserving pass would have ended at the same place.
      if (plain.shadow.stop) cut_back_to(plain, *plain.shadow.stop);
      return finish_export(std::move(plain));
    }
  }  // a plain pass that parted from the reserving one is dropped before that one builds its own
  return build_structured_content(document, options, PassMode::ReserveNotice);
}

}  // namespace qo::structured
