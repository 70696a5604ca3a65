#pragma once
// Block content as Markdown: the anchor marker line, then paragraphs, headings, list items, pipe
// tables (other tables as HTML), block content controls, breaks and unsupported elements, then
// the field results of a paragraph that span blocks.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "edit/markdown/markdown_state.h"
#include "edit/structured/block.h"

namespace qo::markdown {

// The block's text; `note_prefix` opens a note's first paragraph, heading or list item.
std::string markdown_block(MarkdownState& state, const structured::Block& block,
                           std::optional<std::string_view> note_prefix);
// The same appended to `out`.
void append_markdown_block(MarkdownState& state, const structured::Block& block,
                           std::optional<std::string_view> note_prefix, std::string& out);

// Markdown block syntax escaped at the start of each line of inline Markdown (lines end at the
// hard line breaks "\\\n").
std::string markdown_escape_line_starts(std::string_view text);
// The same appended to `out`.
void append_escaped_line_starts(std::string& out, std::string_view text);

// The blocks of the field results among the inlines (fields and inline controls walked into), in
// document order.
std::vector<const structured::Block*> markdown_field_result_blocks(std::span<const structured::Inline> inlines);

// The inlines of a paragraph, heading or list item; null for other blocks.
const std::vector<structured::Inline>* paragraph_inlines(const structured::Block& block);

}  // namespace qo::markdown
