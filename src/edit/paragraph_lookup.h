#pragma once
// Finding the body paragraph that carries an id, for reading and for writing, and writing a
// replaced text back into it.
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "edit/engine_error.h"
#include "edit/paragraph_identity.h"
#include "model/block_content.h"
#include "model/paragraph.h"
#include "model/run_property_change.h"
#include "model/text_formatting.h"

namespace qo::edit {

// ParagraphNotFound when no paragraph has the id, DuplicateParagraphId when several do.
std::expected<const model::Paragraph*, EngineError> find_paragraph_by_id(
    std::span<const model::BlockContent> blocks, std::string_view id);

// The block of the first paragraph with the id, in document order (table cells and block
// controls included). The tables and controls passed through, and the paragraph itself, are made
// unique first, so no other copy of the model sees a change made through it.
model::BlockContent* find_paragraph_block_mut(std::vector<model::BlockContent>& blocks, std::string_view id);
model::Paragraph* find_paragraph_mut(std::vector<model::BlockContent>& blocks, std::string_view id);

// What a replaced paragraph keeps of its old run.
struct RunTemplate {
  std::optional<model::TextFormatting> formatting;
  std::optional<std::vector<model::RunPropertyChange>> property_changes;
};

// The paragraph's content becomes one text run carrying the template (none for an empty text);
// `preserveSpace` is set when the text begins or ends with white space.
void store_replaced_run(model::Paragraph& paragraph, std::string text, std::optional<RunTemplate> run_template);

// Drops every entry whose fresh id is `para_id`, so a save keeps the paragraph's current id.
void forget_restamp(RestampMap& map, std::string_view para_id);

// The id the paragraph with `para_id` carried when the package was opened: the original of a
// fresh id given at open, else the id itself.
std::string opened_paragraph_id(const RestampMap& map, std::string_view para_id);

}  // namespace qo::edit
