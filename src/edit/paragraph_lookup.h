#pragma once
// Finding the one body paragraph that carries an id.
#include <expected>
#include <span>
#include <string_view>

#include "edit/engine_error.h"
#include "model/block_content.h"
#include "model/paragraph.h"

namespace qo::edit {

// ParagraphNotFound when no paragraph has the id, DuplicateParagraphId when several do.
std::expected<const model::Paragraph*, EngineError> find_paragraph_by_id(
    std::span<const model::BlockContent> blocks, std::string_view id);

}  // namespace qo::edit
