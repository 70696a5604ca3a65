#include "edit/replace_text.h"

#include "common/internal_fault.h"
#include "edit/core/editing_doc.h"
#include "edit/core/story_replace.h"
#include "edit/core/text_edit_ops.h"
#include "edit/opened_paragraph_markup.h"
#include "edit/paragraph_lookup.h"
#include "model/run.h"
#include "package/reader/content/paragraph_plain_text.h"

namespace qo::edit {
namespace {

constexpr std::string_view kStory = "body";

std::unexpected<EngineError> op_failure(EditOpError error) {
  return std::unexpected(EngineError{engine_error::EditOp{std::move(error)}});
}

std::unexpected<EngineError> doc_failure(EditingDocError error) {
  return std::unexpected(EngineError{engine_error::EditingDoc{std::move(error)}});
}

// Empty, or one run of text and tab items only (a tab reads as a tab character, which the new
// text may hold). The template is absent for an empty paragraph.
std::optional<std::optional<RunTemplate>> plain_run_template(const model::Paragraph& paragraph) {
  if (paragraph.content.empty()) return std::optional<RunTemplate>();
  if (paragraph.content.size() != 1) return std::nullopt;
  const auto* node = std::get_if<model::InlineNode>(&paragraph.content.front());
  const model::Run* run = node != nullptr ? node->get_if<model::Run>() : nullptr;
  if (run == nullptr) return std::nullopt;
  for (const auto& item : run->content) {
    const bool text = std::holds_alternative<model::run_content::Text>(item) ||
                      std::holds_alternative<model::run_content::Tab>(item);
    if (!text) return std::nullopt;
  }
  return std::optional<RunTemplate>(RunTemplate{run->formatting, run->property_changes});
}

// The id the paragraph carries in the opened main part: the one recorded at its first edit, else
// the id it was read with.
std::string opened_id_of(const Document& state, std::string_view para_id) {
  const auto edited = state.edited_paragraphs.find(std::string(para_id));
  if (edited != state.edited_paragraphs.end()) return edited->second;
  return opened_paragraph_id(state.restamp_map, para_id);
}

// The seed a save of the document uses; any valid one serves a patch that is only tried.
std::string_view determinism_seed(const Document& state) {
  static constexpr std::string_view kAnySeed = "0000000000000000000000000000000000000000000000000000000000000000";
  return state.source_digest.empty() ? kAnySeed : std::string_view(state.source_digest);
}

// The temporary story: the old text and one pilcrow carrying the paragraph's identity, style
// and alignment.
std::expected<void, EditingDocError> write_paragraph_story(EditingDoc& doc, const model::Paragraph& paragraph,
                                                           std::string_view para_id,
                                                           const std::string& old_text) {
  auto txn = doc.doc().write(local_origin());
  auto stories = *txn.root_map("stories");
  if (stories.contains(txn, kStory)) {
    return std::unexpected(EditingDocError{doc_error::StoryExists{std::string(kStory)}});
  }
  auto text = stories.set_text(txn, std::string(kStory));
  const auto unmarked = revision_mark_attributes(std::nullopt, std::nullopt);
  if (!old_text.empty()) text.insert(txn, 0, old_text, unmarked);
  auto pilcrow = text.insert_embed_map(txn, text.len(txn), unmarked);
  const auto& formatting = paragraph.formatting;
  pilcrow.set(txn, "_kind", crdt::Any::text("pilcrow"));
  pilcrow.set(txn, "paraId", crdt::Any::text(std::string(para_id)));
  pilcrow.set(txn, "pStyle", crdt::Any::text(formatting && formatting->style_id ? *formatting->style_id : "Normal"));
  pilcrow.set(txn, "alignment",
              crdt::Any::text(formatting && formatting->alignment ? *formatting->alignment : "left"));
  return {};
}

// The text of the story's first paragraph, whatever its marks.
std::string first_paragraph_text(const crdt::Txn& txn, const crdt::TextRef& text) {
  std::string running;
  for (const auto& chunk : text.chunks(txn)) {
    if (const auto* characters = std::get_if<std::string>(&chunk.content)) {
      running += *characters;
      continue;
    }
    const auto* map = std::get_if<crdt::MapRef>(&std::get<crdt::Out>(chunk.content));
    if (map != nullptr && map_string(txn, *map, "_kind") == "pilcrow") return running;
  }
  return {};
}

}  // namespace

std::expected<EditRecord, EngineError> replace_paragraph_text(Document& state, std::string_view para_id,
                                                              std::string_view text, const EditStamp& stamp) {
  if (stamp.tracked) throw InternalFault("a tracked replacement has no place in the model");
  auto& body = state.model.package.document.content;
  const auto position = state.paragraphs().position_of(para_id);
  if (!position) return std::unexpected(std::move(position.error()));
  auto run_template = plain_run_template(*state.paragraphs().in_order()[*position]);
  const std::string opened_id = opened_id_of(state, para_id);
  if (!run_template) return std::unexpected(EngineError{engine_error::UnsupportedParagraph{std::string(para_id)}});
  if (!state.opened_markup) state.opened_markup = read_opened_body_markup(state.entries);
  const writer::EditedParagraph edited{*position, opened_id};
  if (const auto refusal =
          opened_markup_refusal(state.entries, *state.opened_markup, body, state.paragraphs().in_order().size(), edited)) {
    return std::unexpected(EngineError{engine_error::UnsupportedParagraph{std::string(para_id), *refusal}});
  }
  // From here on records along the way are unshared, so positions held by the index go stale.
  state.paragraph_index->invalidate();
  model::BlockContent* block = find_paragraph_block_mut(body, para_id);
  if (block == nullptr) {
    return std::unexpected(EngineError{engine_error::ParagraphNotFound{std::string(para_id)}});
  }
  model::Paragraph& paragraph = *block->unshare_if<model::Paragraph>();
  const std::string old_text = reader::paragraph_plain_text(paragraph.content);
  if (old_text.empty() && text.empty()) {
    // Emptying an empty paragraph succeeds and changes nothing, its restamped id included.
    const EditPosition at{std::string(kStory), std::string(para_id), 0};
    return EditRecord{{}, {}, at, at};
  }

  EditingDoc doc;
  if (auto written = write_paragraph_story(doc, paragraph, para_id, old_text); !written) {
    return doc_failure(std::move(written.error()));
  }
  const std::uint32_t old_length = utf16_len(old_text);
  if (auto refusal = refuse_inserted_text(text)) return op_failure(std::move(*refusal));
  auto record = replace_story_range(doc, kStory, 0, old_length, text, stamp);
  if (!record) return op_failure(std::move(record.error()));

  std::string rebuilt;
  {
    auto txn = doc.doc().read();
    auto story = story_map(txn, kStory);
    if (!story) return doc_failure(std::move(story.error()));
    rebuilt = first_paragraph_text(txn, *story);
  }
  // Every edit accepted here must save: the save's patch of this paragraph is made once now, and
  // the edit is taken back when it fails.
  model::Paragraph before = paragraph;
  store_replaced_run(paragraph, std::move(rebuilt), std::move(*run_template));
  if (!edited_paragraph_saves(state.entries, *state.opened_markup, body, determinism_seed(state), edited)) {
    paragraph = std::move(before);
    return std::unexpected(EngineError{engine_error::UnsupportedParagraph{std::string(para_id)}});
  }
  state.edited_paragraphs.try_emplace(std::string(para_id), opened_id);
  forget_restamp(state.restamp_map, para_id);
  return std::move(*record);
}

}  // namespace qo::edit
