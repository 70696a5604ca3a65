/*
 * Renders structured blocks as Markdown, appending to one output string. Each block gets a line
 * for its anchor marker, then the text of its kind, then the blocks held by field results among
 * its inlines, which are rendered by the same routine in turn. The shared state carries the
 * notices, the budget that cuts long output short, the open-list flag that decides where a blank
 * line ends a list, and text buffers reused between paragraphs and cells. Tables become pipe
 * tables when their shape allows it and HTML otherwise.
 */
#include "edit/markdown/markdown_blocks.h"

#include <algorithm>
#include <variant>

#include "common/ascii.h"
#include "common/white_space.h"
#include "edit/markdown/markdown_html.h"
#include "edit/markdown/markdown_inlines.h"

namespace qo::markdown {

namespace {

using structured::Block;

// Two characters, a backslash and a line feed. Line splitting and the change to "<br>" both look
// for this exact pair.
constexpr std::string_view kHardBreak = "\\\n";

// The number of ASCII digits (one to nine) that begin the text followed by "." or ")"; 0 when
// the text does not begin so.
std::size_t numbered_marker_digits(std::string_view text) {
  // "12. a" gives 2 and "7)" gives 1, while "12" gives 0 for want of a delimiter and a run of ten
  // digits gives 0 for its length.
  std::size_t digits = 0;
  while (digits < text.size() && is_ascii_digit(text[digits])) ++digits;
  if (digits == 0 || digits > 9 || digits >= text.size()) return 0;
  return text[digits] == '.' || text[digits] == ')' ? digits : 0;
}

// A number with its "." or ")" starts an ordered list item when white space or the end of the
// line follows (an item may start empty).
void escape_line_start(std::string& out, std::string_view line) {
  const std::size_t digits = numbered_marker_digits(line);
  // The backslash goes between digits and delimiter: "1. x" becomes "1\. x". "1.5" stays as it is,
  // because a digit follows the dot.
  if (digits > 0 && (digits + 1 == line.size() || line[digits + 1] == ' ' || line[digits + 1] == '\t')) {
    out.append(line.substr(0, digits));
    out += '\\';
    out.append(line.substr(digits));
    return;
  }
  // At the start of a line these would be read as a list item, a heading or its underline, or,
  // with four spaces, as indented code.
  if (!line.empty() && (line[0] == '-' || line[0] == '=' || line[0] == '#' || line[0] == '+' || line.starts_with("    "))) {
    out += '\\';
  }
  out.append(line);
}

// The first position at or after `from` holding `a` or `b`, else the text's size.
std::size_t find_either(std::string_view text, std::size_t from, char a, char b) {
  while (from < text.size() && text[from] != a && text[from] != b) ++from;
  return from;
}

// Appends the text with every hard line break "\\\n" as "<br>" and, when `lines_as_spaces`,
// every other line feed as a space.
void append_breaks_as_html(std::string& out, std::string_view text, bool lines_as_spaces) {
  // When line feeds are to be kept, both stop characters are the backslash, so the scan runs past
  // line feeds and copies them with the text around them.
  const char line_stop = lines_as_spaces ? '\n' : '\\';
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t stop = find_either(text, i, '\\', line_stop);
    out.append(text.substr(i, stop - i));
    i = stop;
    if (i == text.size()) break;
    // A backslash that no line feed follows is copied unchanged. The pair has to be tested first,
    // or its line feed would become a space instead of "<br>".
    if (text.substr(i, 2) == kHardBreak) {
      out += "<br>";
      i += 2;
    } else {
      out += text[i] == '\n' ? ' ' : text[i];
      ++i;
    }
  }
}

// Every hard line break "\\\n" as "<br>".
std::string hard_breaks_as_html(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_breaks_as_html(out, text, false);
  return out;
}

std::string list_marker(MarkdownState& state, const structured::ListInfo& list) {
  if (!list.marker) {
    markdown_notice(state, Notice::UnresolvedListMarker);
    return "-";
  }
  if (list.marker_hidden) {
    markdown_notice(state, Notice::HiddenListMarker);
    return "-";
  }
  const std::string& marker = *list.marker;
  // Bullets of whatever glyph become "-", and so does an empty marker.
  if (marker.empty() || list.format == "bullet") return "-";
  const std::size_t digits = numbered_marker_digits(marker);
  // The whole marker must be digits and one delimiter: "3." is kept as a real Markdown marker.
  // "3.1" or "a)" cannot be one, so it is written as escaped text after a "-".
  if (digits > 0 && digits + 1 == marker.size()) return marker;
  markdown_notice(state, Notice::LiteralListMarker);
  return "- " + markdown_escape_text(marker);
}

// The inline Markdown of a heading or list item, whose leading white space is not charged.
std::string inlines_after_whitespace(MarkdownState& state, std::span<const structured::Inline> inlines) {
  // The flag holds for this one call and is cleared afterwards, so that text rendered later with
  // the same state does not count as following white space.
  state.after_whitespace = true;
  std::string text = markdown_inlines(state, inlines);
  state.after_whitespace = false;
  return text;
}

// A cell of a pipe table holds at most one paragraph, without field results spanning blocks.
bool fits_pipe_cell(const structured::TableCell& cell) {
  // Pipe tables have no way to write merged cells, so any span or vertical merge rules the cell
  // out.
  if (cell.grid_span != 1 || cell.row_span != 1 || cell.vertical_merge != structured::VerticalMerge::None) return false;
  if (cell.blocks.size() > 1) return false;
  if (cell.blocks.empty()) return true;
  const auto* paragraph = std::get_if<structured::ParagraphBlock>(&cell.blocks.front().kind.kind);
  // Headings, list items and nested tables do not fit, nor does a paragraph whose fields hold
  // blocks, since those are rendered as blocks of their own and a cell has only one line.
  return paragraph != nullptr && markdown_field_result_blocks(paragraph->paragraph.inlines).empty();
}

bool fits_pipe_table(std::span<const structured::TableRow> rows) {
  // The pipe table writer reads the first row for its column count, so a table without rows must
  // be refused here.
  if (rows.empty()) return false;
  const std::size_t columns = rows.front().cells.size();
  for (const auto& row : rows) {
    // Each row needs as many cells as the first and no skipped grid columns: rows of three and two
    // cells send the whole table to HTML.
    if (row.grid_before != 0 || row.grid_after != 0 || row.cells.size() != columns) return false;
    for (const auto& cell : row.cells) {
      if (!fits_pipe_cell(cell)) return false;
    }
  }
  return true;
}

// Appends the text with a backslash before each "|" unless an odd number of backslashes
// stands right before it.
void append_cell_pipes_escaped(std::string& out, std::string_view text) {
  // The parity tells whether a pipe is already escaped: "a|b" becomes "a\|b" and "a\|b" stays. In
  // "a\\|b" the two backslashes escape each other, so the pipe gets one of its own.
  std::size_t backslashes = 0;  // standing right before position i
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t stop = find_either(text, i, '|', '\\');
    // Ordinary text before the stop ends the run of backslashes.
    if (stop > i) backslashes = 0;
    out.append(text.substr(i, stop - i));
    i = stop;
    if (i == text.size()) break;
    const char c = text[i++];
    if (c == '|' && backslashes % 2 == 0) out += '\\';
    backslashes = c == '\\' ? backslashes + 1 : 0;
    out += c;
  }
}

// Appends the cell's text: its paragraph's marker and inline Markdown on one line. The cell's
// text is put together in the state's rooms, which no other part of the table is using.
void append_pipe_cell_text(MarkdownState& state, const structured::TableCell& cell, std::string& out) {
  if (cell.blocks.empty()) return;
  const Block& block = cell.blocks.front();
  std::string& inline_text = state.paragraph_text;
  inline_text.clear();
  std::string& text = state.cell_text;
  text.clear();
  append_anchor_marker(state, block, text);
  // The inlines are there because the table was checked beforehand: a cell's only block is a
  // paragraph.
  append_markdown_inlines(state, *paragraph_inlines(block), inline_text);
  // Line breaks are replaced because a line feed would end the table row. Pipes are escaped last,
  // over the marker and the text together, since an unescaped one would split the cell.
  append_breaks_as_html(text, inline_text, true);
  append_cell_pipes_escaped(out, text);
}

void append_pipe_table(MarkdownState& state, std::span<const structured::TableRow> rows, std::string& out) {
  const std::size_t columns = rows.front().cells.size();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The budget is checked before each row and each cell. Once it is spent the rest is dropped,
    // but a row already begun still gets its line feed.
    if (!state.within_budget()) break;
    out += '|';
    for (const auto& cell : rows[r].cells) {
      if (!state.within_budget()) break;
      out += ' ';
      append_pipe_cell_text(state, cell, out);
      out += " |";
    }
    out += '\n';
    // Markdown requires the delimiter row right after the first row, which thereby becomes the
    // header. Three columns give "| --- | --- | --- |".
    if (r == 0) {
      out += '|';
      for (std::size_t c = 0; c < columns; ++c) out += " --- |";
      out += '\n';
    }
  }
}

std::string_view section_break_name(structured::SectionBreakKind kind) {
  switch (kind) {
    case structured::SectionBreakKind::Continuous: return "continuous";
    case structured::SectionBreakKind::NextPage: return "nextPage";
    case structured::SectionBreakKind::NextColumn: return "nextColumn";
    case structured::SectionBreakKind::OddPage: return "oddPage";
    case structured::SectionBreakKind::EvenPage: return "evenPage";
  }
  // Reached for a value that none of the cases names.
  return "nextPage";
}

std::string_view break_name(structured::BreakKind kind) {
  switch (kind) {
    case structured::BreakKind::Line: return "line";
    case structured::BreakKind::Page: return "page";
    case structured::BreakKind::Column: return "column";
  }
  return "page";
}

// Gathers pointers into the caller's inlines, in document order, so they are valid only as long as
// those inlines. Inline results and controls are searched to any depth. Fields inside a gathered
// block are not searched here, but when that block is itself rendered.
void collect_field_result_blocks(std::span<const structured::Inline> inlines, std::vector<const Block*>& out) {
  for (const auto& item : inlines) {
    if (const auto* field = std::get_if<structured::FieldInline>(&item.kind.kind)) {
      if (const auto* blocks = std::get_if<structured::BlocksResult>(&field->cached_result->kind)) {
        for (const auto& block : blocks->blocks) out.push_back(&block);
      } else if (const auto* inline_result = std::get_if<structured::InlineResult>(&field->cached_result->kind)) {
        collect_field_result_blocks(inline_result->inlines, out);
      }
    } else if (const auto* control = std::get_if<structured::ControlInline>(&item.kind.kind)) {
      collect_field_result_blocks(control->inlines, out);
    }
  }
}

// The text of the block's own kind, after its marker line.
struct BlockKindText {
  MarkdownState& state;
  std::string& out;
  // Used by paragraphs, headings and list items; the other kinds do not write it.
  std::optional<std::string_view> note_prefix;
  // Four spaces per list level, written again here because the marker line has already used its
  // own copy.
  std::string_view indent;

  void prefix() const {
    if (note_prefix) out += *note_prefix;
  }
  void operator()(const structured::ParagraphBlock& block) const {
    prefix();
    // Rendered into the state's room for it: no block is rendered while a paragraph's inlines are.
    std::string& text = state.paragraph_text;
    text.clear();
    append_markdown_inlines(state, block.paragraph.inlines, text);
    // Escaping follows rendering because only the finished text shows which characters begin a
    // line.
    append_escaped_line_starts(out, text);
    out += "\n\n";
  }
  void operator()(const structured::HeadingBlock& block) const {
    // A heading written with "#" ends at its line feed, so hard breaks inside it have to become
    // "<br>".
    const std::string text = hard_breaks_as_html(inlines_after_whitespace(state, block.paragraph.inlines));
    const unsigned level = block.heading.outline_level;
    if (level > 5) markdown_notice(state, Notice::DeepHeading);
    prefix();
    // Outline levels count from 0: level 0 gives one "#" and level 5 gives six, the most Markdown
    // knows. Deeper levels are also written with six, and a notice tells of it.
    out.append(level > 5 ? 6 : level + 1, '#');
    out += ' ';
    out += trim_white_space_start(text);
    out += "\n\n";
  }
  void operator()(const structured::ListItemBlock& block) const {
    // Leading white space goes before the escape, which must see what follows the marker.
    const std::string inline_text = inlines_after_whitespace(state, block.paragraph.inlines);
    const std::string text = markdown_escape_line_starts(trim_white_space_start(inline_text));
    const std::string marker = list_marker(state, *block.list);
    prefix();
    out += indent;
    out += marker;
    out += ' ';
    out += text;
    out += '\n';
    // An item ends with a single line feed to keep the list tight. The flag tells the next block
    // that is not a list item to add the blank line.
    state.list_open = true;
  }
  void operator()(const structured::TableBlock& block) const {
    const auto& rows = block.table.rows;
    if (fits_pipe_table(rows)) {
      append_pipe_table(state, rows, out);
    } else {
      out += markdown_html_table(state, rows);
    }
    out += '\n';
  }
  void operator()(const structured::ControlBlock& block) const {
    for (const auto& child : block.blocks) {
      // Children count against the same budget as everything else, and each writes its own marker
      // line. They get no note prefix.
      if (!state.within_budget()) break;
      append_markdown_block(state, child, std::nullopt, out);
    }
  }
  void operator()(const structured::SectionBreakBlock& block) const {
    out += "<!-- docx-section-break: ";
    out += section_break_name(block.break_type);
    out += " -->\n\n";
  }
  void operator()(const structured::BreakBlock& block) const {
    out += "<!-- docx-break: ";
    out += break_name(block.break_type);
    out += " -->\n\n";
  }
  void operator()(const structured::UnsupportedBlock& block) const {
    out += "<!-- docx-unsupported: " + markdown_comment_text(block.element) + " -->\n\n";
  }
};

}  // namespace

// Null for kinds that hold no paragraph. The pointer leads into the block and lives no longer than
// it does.
const std::vector<structured::Inline>* paragraph_inlines(const Block& block) {
  if (const auto* p = std::get_if<structured::ParagraphBlock>(&block.kind.kind)) return &p->paragraph.inlines;
  if (const auto* h = std::get_if<structured::HeadingBlock>(&block.kind.kind)) return &h->paragraph.inlines;
  if (const auto* l = std::get_if<structured::ListItemBlock>(&block.kind.kind)) return &l->paragraph.inlines;
  return nullptr;
}

std::string markdown_block(MarkdownState& state, const Block& block, std::optional<std::string_view> note_prefix) {
  std::string out;
  append_markdown_block(state, block, note_prefix, out);
  return out;
}

void append_markdown_block(MarkdownState& state, const Block& block, std::optional<std::string_view> note_prefix,
                           std::string& out) {
  const auto* list_item = std::get_if<structured::ListItemBlock>(&block.kind.kind);
  // This must come before anything else of the block is written: the blank line separates it from
  // the list, where Markdown could otherwise take its text as part of the last item.
  if (list_item == nullptr && state.list_open) {
    state.list_open = false;
    out += '\n';
  }
  // A list item at level 2 is indented by eight spaces, marker line and text alike, so that both
  // stay inside the parent item.
  const std::string indent(list_item != nullptr ? 4 * std::size_t{list_item->list->level} : 0, ' ');
  out += indent;
  append_anchor_marker(state, block, out);
  out += '\n';
  std::visit(BlockKindText{state, out, note_prefix, indent}, block.kind.kind);
  if (const auto* inlines = paragraph_inlines(block)) {
    // Blocks inside a field result cannot stand within a line of text, so they follow the
    // paragraph. One notice covers them all, however many there are.
    const auto results = markdown_field_result_blocks(*inlines);
    if (!results.empty()) markdown_notice(state, Notice::FieldResultBlocks);
    for (const Block* result : results) {
      if (!state.within_budget()) break;
      // A result block is treated like any other: after a list item, a paragraph among the results
      // first closes the list.
      append_markdown_block(state, *result, std::nullopt, out);
    }
  }
}

std::string markdown_escape_line_starts(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  append_escaped_line_starts(out, text);
  return out;
}

void append_escaped_line_starts(std::string& out, std::string_view text) {
  std::size_t start = 0;
  while (true) {
    // The text is cut at hard breaks and each piece is escaped by itself: "- a", a hard break and
    // "+ b" come out as "\- a", the break and "\+ b". The last piece, or the whole text when it
    // has no break, ends the loop.
    const std::size_t end = text.find(kHardBreak, start);
    escape_line_start(out, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    out += kHardBreak;
    start = end + kHardBreak.size();
  }
}

std::vector<const Block*> markdown_field_result_blocks(std::span<const structured::Inline> inlines) {
  std::vector<const Block*> out;
  collect_field_result_blocks(inlines, out);
  return out;
}

}  // namespace qo::markdown
