#pragma once
// Tables that a pipe table cannot carry, as HTML inside the Markdown: nothing in them is Markdown,
// every text is HTML-escaped and emphasis becomes HTML elements.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "edit/markdown/markdown_state.h"
#include "edit/structured/block.h"
#include "edit/structured/table.h"

namespace qo::markdown {

// The table's HTML ending in a line feed.
std::string markdown_html_table(MarkdownState& state, std::span<const structured::TableRow> rows);

std::string markdown_html_blocks(MarkdownState& state, std::span<const structured::Block> blocks);
std::string markdown_html_block_refs(MarkdownState& state, std::span<const structured::Block* const> blocks);

std::string markdown_html_inlines(MarkdownState& state, std::span<const structured::Inline> inlines);

// The text escaped for HTML element content, line breaks as spaces.
std::string markdown_html_text(std::string_view text);

}  // namespace qo::markdown
