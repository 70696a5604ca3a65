#pragma once
// Inline content as Markdown: escaped text, emphasis, links, note references, images, breaks,
// tracked changes, and comments for what has no Markdown form; and the helpers the HTML tables
// share with it.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "edit/markdown/markdown_state.h"
#include "edit/structured/inline.h"

namespace qo::markdown {

std::string markdown_inlines(MarkdownState& state, std::span<const structured::Inline> inlines);
// The same appended to `out`.
void append_markdown_inlines(MarkdownState& state, std::span<const structured::Inline> inlines, std::string& out);

// Markdown's inline syntax characters escaped, line breaks as spaces, a final "!" escaped.
std::string markdown_escape_text(std::string_view text);
// The same appended to `out`.
void append_escaped_text(std::string& out, std::string_view text);

// The href to write for a link, or none when the target is not one of "#", "http:", "https:" or
// "mailto:" once its escapes and references are decoded.
std::optional<std::string> markdown_link_target(std::string_view href);

// The character a named reference stands for ("lt", "colon", ...; any ASCII case), or none.
std::optional<char32_t> markdown_named_reference(std::string_view name);

// ` data-move="from"`, ` data-author="..."`, ` data-date="..."` as the revision has them.
std::string markdown_revision_attrs(const structured::Revision& revision);

// The text escaped for an HTML attribute value in double quotes.
std::string markdown_html_attr(std::string_view text);

// "ins" or "del".
std::string_view revision_tag(structured::RevisionKind kind);

// Wraps `content` in one element per revision, each enclosing the previous one.
std::string wrap_in_revisions(std::string content, std::span<const structured::Revision> revisions);

}  // namespace qo::markdown
