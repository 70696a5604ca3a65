#pragma once
// The visible text of a paragraph without its formatting: run text, tabs and breaks; only the
// text of hyperlinks and field results; nothing of controls, equations, bookmarks or raw XML.
#include <span>
#include <string>

#include "model/inline_node.h"
#include "model/paragraph_content.h"

namespace qo::reader {

std::string paragraph_plain_text(std::span<const model::InlineNode> nodes);

// The same over a paragraph's content items; only the inline nodes among them contribute.
std::string paragraph_plain_text(std::span<const model::ParagraphContent> items);

// Whether that text holds `c`, without building it.
bool plain_text_contains(std::span<const model::ParagraphContent> items, char c);

}  // namespace qo::reader
