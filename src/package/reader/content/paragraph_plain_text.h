#pragma once
// The visible text of a paragraph without its formatting: run text, tabs and breaks; only the
// text of hyperlinks and field results; nothing of controls, equations, bookmarks or raw XML.
#include <cstddef>
#include <span>
#include <string>

#include "model/inline_node.h"
#include "model/paragraph_content.h"

namespace qo::reader {

std::string paragraph_plain_text(std::span<const model::InlineNode> nodes);

// The same over a paragraph's content items; only the inline nodes among them contribute.
std::string paragraph_plain_text(std::span<const model::ParagraphContent> items);

// The size in bytes of that text, and the text written at `out`, which has room for that size:
// so a caller can keep many paragraphs' texts in storage of its own.
std::size_t paragraph_plain_text_size(std::span<const model::ParagraphContent> items);
void write_paragraph_plain_text(std::span<const model::ParagraphContent> items, char* out);

// Whether that text holds `c`, without building it.
bool plain_text_contains(std::span<const model::ParagraphContent> items, char c);

}  // namespace qo::reader
