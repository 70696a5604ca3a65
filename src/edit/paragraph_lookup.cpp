#include "edit/paragraph_lookup.h"

#include <vector>

#include "model/block_walks.h"

namespace qo::edit {

std::expected<const model::Paragraph*, EngineError> find_paragraph_by_id(
    std::span<const model::BlockContent> blocks, std::string_view id) {
  std::vector<const model::Paragraph*> paragraphs;
  model::collect_paragraphs(blocks, paragraphs);
  const model::Paragraph* found = nullptr;
  for (const auto* paragraph : paragraphs) {
    if (paragraph->para_id != id) continue;
    if (found != nullptr) {
      return std::unexpected(EngineError{engine_error::DuplicateParagraphId{std::string(id)}});
    }
    found = paragraph;
  }
  if (found == nullptr) {
    return std::unexpected(EngineError{engine_error::ParagraphNotFound{std::string(id)}});
  }
  return found;
}

}  // namespace qo::edit
