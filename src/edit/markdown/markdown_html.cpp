/*
 * Renders blocks and inlines as HTML text. A table renders the cells it writes through the block
 * functions, a paragraph, heading or list item renders its inlines, and nested tables, controls
 * and field results call back into the same functions. One MarkdownState runs through the whole
 * recursion: text is charged to it, notices are raised on it, and the loops over rows, cells,
 * blocks and inlines test its budget before the next item. Text is escaped where it enters, so the
 * marks, links and revisions put around it later add their elements without escaping it again.
 */
#include "edit/markdown/markdown_html.h"

#include <variant>

#include "edit/markdown/markdown_blocks.h"
#include "edit/markdown/markdown_inlines.h"

namespace qo::markdown {

namespace {

using structured::Block;

// Both views point at string literals, so a copy may outlive the mark it was made for.
struct HtmlMarkTags {
  std::string_view open;
  std::string_view close;
};

// The cases follow the position of each alternative in `kind`, so a change in that order needs the
// same change here and in markdown_mark_delimiters. An index above 5 has no element and gives
// none.
std::optional<HtmlMarkTags> html_mark_tags(const structured::FormattingMark& mark) {
  switch (mark.kind.index()) {
    case 0: return HtmlMarkTags{"<strong>", "</strong>"};
    case 1: return HtmlMarkTags{"<em>", "</em>"};
    case 2: return HtmlMarkTags{"<u>", "</u>"};
    case 3: return HtmlMarkTags{"<s>", "</s>"};
    case 4: return HtmlMarkTags{"<sub>", "</sub>"};
    case 5: return HtmlMarkTags{"<sup>", "</sup>"};
    default: return std::nullopt;
  }
}

// The whole content, white space included, wrapped by each mark in list order.
std::string wrap_in_html_marks(MarkdownState& state, std::string content,
                               std::span<const structured::FormattingMark> marks) {
  // Closing tags are gathered in list order and opening tags are written in reverse, which puts
  // the first mark innermost. Marks with index 0 and 1 on x collect strong, then em, and the
  // result is em around strong around x. A mark without an element raises a notice and the text
  // stays.
  std::vector<std::string_view> opened;
  std::string closes;
  for (const auto& mark : marks) {
    const auto tags = html_mark_tags(mark);
    if (!tags) {
      markdown_notice(state, Notice::HiddenText);
      continue;
    }
    opened.push_back(tags->open);
    closes += tags->close;
  }
  if (opened.empty()) return content;
  std::string out;
  for (auto it = opened.rbegin(); it != opened.rend(); ++it) out += *it;
  out += content;
  out += closes;
  return out;
}

// Visitor that turns one inline into HTML without its own marks, link or revisions, which
// html_inline adds. An empty result tells html_inline to write nothing at all.
struct HtmlInlineContent {
  MarkdownState& state;

  std::string operator()(const structured::TextInline& text) const {
    if (!markdown_charge_text(state, text.text)) return {};
    return markdown_html_text(text.text);
  }
  std::string operator()(const structured::TabInline&) const { return "\t"; }
  std::string operator()(const structured::BreakInline& item) const {
    switch (item.break_type) {
      case structured::BreakKind::Line: return "<br>";
      case structured::BreakKind::Page: return "<!-- docx-break: page -->";
      case structured::BreakKind::Column: return "<!-- docx-break: column -->";
    }
    return {};
  }
  std::string operator()(const structured::NoteReferenceInline& note) const {
    const std::string_view kind = note.note_kind == structured::NoteKind::Footnote ? "fn" : "en";
    return "<sup>[" + std::string(kind) + "-" + markdown_html_text(markdown_note_label(note.note_id)) + "]</sup>";
  }
  std::string operator()(const structured::CommentReferenceInline&) const { return {}; }
  // A result made of blocks gives nothing here, because append_html_block writes those blocks
  // after the paragraph.
  std::string operator()(const structured::FieldInline& field) const {
    if (const auto* result = std::get_if<structured::InlineResult>(&field.cached_result->kind)) {
      return markdown_html_inlines(state, result->inlines);
    }
    return {};
  }
  // No image source is written; the alternative text, or the word "image" when there is none, is
  // what is charged and shown.
  std::string operator()(const structured::ImageInline& image) const {
    const std::string_view alt = image.alt_text ? std::string_view(*image.alt_text) : "image";
    if (!markdown_charge_text(state, alt)) return {};
    return "<img alt=\"" + markdown_html_attr(alt) + "\">";
  }
  std::string operator()(const structured::ControlInline& control) const {
    return markdown_html_inlines(state, control.inlines);
  }
  std::string operator()(const structured::UnsupportedInline& item) const {
    std::string out = "<!-- docx-unsupported: " + markdown_comment_text(item.element) + " -->";
    if (item.alt_text) out += markdown_html_text(*item.alt_text);
    return out;
  }
};

// Builds from the inside out: marks, then the link, then the revisions. Marks are applied to text
// alone; a field or control has its inner inlines rendered by markdown_html_inlines, where each
// brings its own.
std::string html_inline(MarkdownState& state, const structured::Inline& item) {
  std::string content = std::visit(HtmlInlineContent{state}, item.kind.kind);
  if (content.empty()) return content;
  if (item.marks && std::holds_alternative<structured::TextInline>(item.kind.kind)) {
    content = wrap_in_html_marks(state, std::move(content), *item.marks);
  }
  if (item.link) {
    // A refused target loses the link but keeps the content, and a notice records it.
    if (const auto href = markdown_link_target(item.link->href)) {
      std::string linked = "<a href=\"" + markdown_html_attr(*href) + "\"";
      if (item.link->title) linked += " title=\"" + markdown_html_attr(*item.link->title) + "\"";
      linked += '>';
      linked += content;
      linked += "</a>";
      content = std::move(linked);
    } else {
      markdown_notice(state, Notice::UnlinkedTarget);
    }
  }
  return wrap_in_revisions(std::move(content), item.revisions);
}

std::string html_paragraph(std::string_view inner) { return "<p>" + std::string(inner) + "</p>"; }

struct HtmlBlockKind {
  MarkdownState& state;
  std::string& out;

  void operator()(const structured::ParagraphBlock& block) const {
    out += html_paragraph(markdown_html_inlines(state, block.paragraph.inlines));
  }
  void operator()(const structured::HeadingBlock& block) const {
    // Level 0 gives h1 and level 4 gives h5; from 5 upwards the result stays at h6, the deepest
    // heading HTML has.
    const unsigned level = block.heading.outline_level;
    const std::string n = std::to_string(level > 4 ? 6 : level + 1);
    out += "<h" + n + ">" + markdown_html_inlines(state, block.paragraph.inlines) + "</h" + n + ">";
  }
  void operator()(const structured::ListItemBlock& block) const {
    const std::string text = markdown_html_inlines(state, block.paragraph.inlines);
    const auto& marker = block.list->marker;
    // The marker is written as escaped text in front of the item. When it is missing, empty or
    // hidden, the item becomes an ordinary paragraph and a notice is raised.
    if (marker && !marker->empty() && !block.list->marker_hidden) {
      out += html_paragraph(markdown_html_text(*marker) + " " + text);
    } else {
      out += html_paragraph(text);
      markdown_notice(state, Notice::HtmlListMarker);
    }
  }
  void operator()(const structured::TableBlock& block) const { out += markdown_html_table(state, block.table.rows); }
  void operator()(const structured::ControlBlock& block) const { out += markdown_html_blocks(state, block.blocks); }
  void operator()(const structured::SectionBreakBlock&) const { out += "<!-- docx-section-break -->"; }
  void operator()(const structured::BreakBlock&) const { out += "<!-- docx-break -->"; }
  void operator()(const structured::UnsupportedBlock& block) const {
    out += "<!-- docx-unsupported: " + markdown_comment_text(block.element) + " -->";
  }
};

void append_html_block(MarkdownState& state, std::string& out, const Block& block) {
  append_anchor_marker(state, block, out);
  std::visit(HtmlBlockKind{state, out}, block.kind.kind);
  // A paragraph element cannot hold other blocks, so the blocks of field results follow once it is
  // closed. They come back through append_html_block, which gives each its own anchor marker and
  // field results.
  if (const auto* inlines = paragraph_inlines(block)) {
    const auto results = markdown_field_result_blocks(*inlines);
    if (!results.empty()) {
      markdown_notice(state, Notice::FieldResultBlocks);
      out += markdown_html_block_refs(state, results);
    }
  }
}

void append_cell_attribute(std::string& out, std::string_view name, std::uint32_t value) {
  out += ' ';
  out += name;
  out += "=\"";
  out += std::to_string(value);
  out += '"';
}

}  // namespace

// When the budget runs out the loops stop, but the open row and the table are still closed, so a
// shortened table stays well formed.
std::string markdown_html_table(MarkdownState& state, std::span<const structured::TableRow> rows) {
  std::string out = "<table>\n";
  for (const auto& row : rows) {
    if (!state.within_budget()) break;
    const std::string_view tag = row.header ? "th" : "td";
    out += "<tr>";
    for (const auto& cell : row.cells) {
      // A cell with row span 0 gets no element: in HTML a place covered by a rowspan from above
      // must be left out, or the rest of the row would shift right.
      if (cell.row_span == 0) continue;
      if (!state.within_budget()) break;
      out += '<';
      out += tag;
      // A span of 1 is the HTML default and is left out. Grid span 2 with row span 3 writes
      // colspan="2" rowspan="3".
      if (cell.grid_span > 1) append_cell_attribute(out, "colspan", cell.grid_span);
      if (cell.row_span > 1) append_cell_attribute(out, "rowspan", cell.row_span);
      out += '>';
      out += markdown_html_blocks(state, cell.blocks);
      out += "</";
      out += tag;
      out += '>';
    }
    out += "</tr>\n";
  }
  out += "</table>\n";
  // Grid columns skipped before or after a row get no filler cells. One notice covers the table,
  // so the search ends at the first such row.
  for (const auto& row : rows) {
    if (row.grid_before != 0 || row.grid_after != 0) {
      markdown_notice(state, Notice::SkippedGridColumns);
      break;
    }
  }
  return out;
}

std::string markdown_html_blocks(MarkdownState& state, std::span<const Block> blocks) {
  std::string out;
  for (const auto& block : blocks) {
    if (!state.within_budget()) break;
    append_html_block(state, out, block);
  }
  return out;
}

// Takes pointers because markdown_field_result_blocks gathers blocks from fields spread through
// the inlines. None may be null, and the blocks must outlive the call.
std::string markdown_html_block_refs(MarkdownState& state, std::span<const Block* const> blocks) {
  std::string out;
  for (const Block* block : blocks) {
    if (!state.within_budget()) break;
    append_html_block(state, out, *block);
  }
  return out;
}

std::string markdown_html_inlines(MarkdownState& state, std::span<const structured::Inline> inlines) {
  std::string out;
  for (const auto& item : inlines) {
    if (!state.within_budget()) break;
    out += html_inline(state, item);
  }
  return out;
}

std::string markdown_html_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_html_text(out, text);
  return out;
}

}  // namespace qo::markdown
