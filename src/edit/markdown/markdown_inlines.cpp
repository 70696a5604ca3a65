/*
 * Renders inlines as Markdown and holds the escaping and revision helpers that the HTML renderer
 * also calls. Text without a link or revisions is escaped and marked in place in the output; the
 * rest is built as a separate string first and then wrapped in marks, link and revisions, in that
 * order. Fields and controls recurse through markdown_inlines with the same state, which carries
 * the budget and the notices. Escaping works on raw text before any delimiter is added, so the
 * syntax written here is not escaped itself.
 */
#include "edit/markdown/markdown_inlines.h"

#include <array>
#include <bit>
#include <variant>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/ascii.h"
#include "common/white_space.h"

namespace qo::markdown {

namespace {

using structured::Inline;

// `i` must lie inside `text`. `length` is set when a break is found and otherwise left alone.
// U+2028 is the bytes E2 80 A8 and U+2029 is E2 80 A9, hence the test for three remaining bytes. A
// carriage return with a line feed counts as two breaks, so callers write two spaces for the pair.
bool is_line_break_at(std::string_view text, std::size_t i, std::size_t* length) {
  const char c = text[i];
  if (c == '\n' || c == '\r') {
    *length = 1;
    return true;
  }
  if (text.size() - i >= 3 && c == '\xE2' && text[i + 1] == '\x80' &&
      (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
    *length = 3;
    return true;
  }
  return false;
}

struct MarkDelimiters {
  std::string_view open;
  std::string_view close;
};

// The Markdown delimiters of a mark; none for the hidden mark.
std::optional<MarkDelimiters> markdown_mark_delimiters(const structured::FormattingMark& mark) {
  // Tied to the order of the alternatives in `kind`, as html_mark_tags is. Indexes 2, 4 and 5 use
  // HTML elements because core Markdown has no delimiters for them.
  switch (mark.kind.index()) {
    case 0: return MarkDelimiters{"**", "**"};
    case 1: return MarkDelimiters{"*", "*"};
    case 2: return MarkDelimiters{"<u>", "</u>"};
    case 3: return MarkDelimiters{"~~", "~~"};
    case 4: return MarkDelimiters{"<sub>", "</sub>"};
    case 5: return MarkDelimiters{"<sup>", "</sup>"};
    default: return std::nullopt;
  }
}

// Wraps the text from `start` to the end of `out` in place: its core (between its leading and
// trailing white space) is enclosed by each mark in list order, each wrap enclosing the
// previous one. A text of white space only stays as it is.
void wrap_in_marks(MarkdownState& state, std::string& out, std::size_t start,
                   std::span<const structured::FormattingMark> marks) {
  // Both views look into `out`, so they are turned into offsets before the string changes. White
  // space stays outside because Markdown does not open emphasis in front of it. With start 10 and
  // the text " hi ", core_start is 11, core_end is 13 and one space is trailing; mark 0 then gives
  // " **hi** ".
  const std::string_view text = std::string_view(out).substr(start);
  const std::string_view core = trim_white_space(text);
  if (core.empty()) return;
  const std::size_t core_start = start + static_cast<std::size_t>(core.data() - text.data());
  const std::size_t core_end = core_start + core.size();
  const std::string trailing = out.substr(core_end);
  // Cutting the tail off lets the closing delimiters be appended right behind the core; the saved
  // white space is put back after them.
  out.resize(core_end);
  for (const auto& mark : marks) {
    const auto delimiters = markdown_mark_delimiters(mark);
    if (!delimiters) {
      markdown_notice(state, Notice::HiddenText);
      continue;
    }
    out += delimiters->close;
  }
  out += trailing;
  // The first mark stands innermost: its opening delimiter is written last.
  std::string opening;
  for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
    if (const auto delimiters = markdown_mark_delimiters(*it)) opening += delimiters->open;
  }
  // core_start still holds here because the edits so far were all made behind it.
  out.insert(core_start, opening);
}

// Text already in `out` stays outside the marks, since wrapping starts at its old end.
void append_in_marks(MarkdownState& state, const std::string& content, std::span<const structured::FormattingMark> marks,
                     std::string& out) {
  const std::size_t start = out.size();
  out += content;
  wrap_in_marks(state, out, start, marks);
}

void append_link_title(std::string& out, std::string_view title) {
  for (std::size_t i = 0; i < title.size(); ++i) {
    std::size_t length = 0;
    if (is_line_break_at(title, i, &length)) {
      out += ' ';
      // The loop itself steps one byte, so a three-byte separator moves on by two here.
      i += length - 1;
      continue;
    }
    const char c = title[i];
    // A bare quote would end the title, and an ampersand could begin a character reference.
    if (c == '"' || c == '&' || c == '<' || c == '>' || c == '\\') out += '\\';
    out += c;
  }
}

std::string link_markdown(const std::string& content, std::string_view href,
                          const std::optional<std::string>& title) {
  // `content` is finished Markdown and goes in as it stands. Ampersands in the target are written
  // as references because Markdown decodes references there: a literal "&lt;" in an address would
  // otherwise turn into a less-than sign.
  std::string out = "[" + content + "](";
  for (const char c : href) {
    if (c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  if (title) {
    out += " \"";
    append_link_title(out, *title);
    out += '"';
  }
  out += ')';
  return out;
}

// Markdown counterpart of HtmlInlineContent. An empty string makes append_markdown_inline write
// nothing, not even a link or revision tags around it.
struct InlineContent {
  MarkdownState& state;

  std::string operator()(const structured::TextInline& text) const {
    if (!markdown_charge_text(state, text.text)) return {};
    return markdown_escape_text(text.text);
  }
  std::string operator()(const structured::TabInline&) const { return "\t"; }
  std::string operator()(const structured::BreakInline& item) const {
    switch (item.break_type) {
      // A backslash before a line feed is Markdown's hard break. Breaks inside text become spaces,
      // so they are not mistaken for this one.
      case structured::BreakKind::Line: return "\\\n";
      case structured::BreakKind::Page: return "<!-- docx-break: page -->";
      case structured::BreakKind::Column: return "<!-- docx-break: column -->";
    }
    return {};
  }
  std::string operator()(const structured::NoteReferenceInline& note) const {
    const std::string_view opening = note.note_kind == structured::NoteKind::Footnote ? "[^fn-" : "[^en-";
    return std::string(opening) + markdown_note_label(note.note_id) + "]";
  }
  std::string operator()(const structured::CommentReferenceInline&) const { return {}; }
  // A result made of blocks gives nothing here; markdown_field_result_blocks collects such blocks
  // for output after the paragraph.
  std::string operator()(const structured::FieldInline& field) const {
    if (const auto* result = std::get_if<structured::InlineResult>(&field.cached_result->kind)) {
      return markdown_inlines(state, result->inlines);
    }
    return {};
  }
  std::string operator()(const structured::ImageInline& image) const {
    const std::string_view alt = image.alt_text ? std::string_view(*image.alt_text) : "image";
    if (!markdown_charge_text(state, alt)) return {};
    return "![" + markdown_escape_text(alt) + "]()";
  }
  std::string operator()(const structured::ControlInline& control) const {
    return markdown_inlines(state, control.inlines);
  }
  std::string operator()(const structured::UnsupportedInline& item) const {
    std::string out = "<!-- docx-unsupported: " + markdown_comment_text(item.element) + " -->";
    if (item.alt_text) out += markdown_escape_text(*item.alt_text);
    return out;
  }
};

void append_markdown_inline(MarkdownState& state, const Inline& item, std::string& out) {
  // Plain text, most inlines, is escaped and marked straight in the output.
  if (const auto* text = std::get_if<structured::TextInline>(&item.kind.kind);
      text != nullptr && !item.link && item.revisions.empty()) {
    // A refused charge leaves `out` untouched, so no empty pair of delimiters appears.
    if (!markdown_charge_text(state, text->text)) return;
    const std::size_t start = out.size();
    append_escaped_text(out, text->text);
    if (item.marks) wrap_in_marks(state, out, start, *item.marks);
    return;
  }
  std::string content = std::visit(InlineContent{state}, item.kind.kind);
  if (content.empty()) return;
  // Marks on a field, control or other non-text inline are not applied; the inlines within a field
  // or control have already had their own.
  const bool marked = item.marks && std::holds_alternative<structured::TextInline>(item.kind.kind);
  if (!item.link && item.revisions.empty()) {
    if (marked) {
      append_in_marks(state, content, *item.marks, out);
    } else {
      out += content;
    }
    return;
  }
  if (marked) {
    std::string wrapped;
    append_in_marks(state, content, *item.marks, wrapped);
    content = std::move(wrapped);
  }
  // Marks are in place by now, so they end up inside the link, and the link inside the revisions:
  // inserted, linked text with mark 0 reads as ins around the link around the asterisks. A refused
  // target keeps the content without a link.
  if (item.link) {
    if (const auto href = markdown_link_target(item.link->href)) {
      content = link_markdown(content, *href, item.link->title);
    } else {
      markdown_notice(state, Notice::UnlinkedTarget);
    }
  }
  out += wrap_in_revisions(std::move(content), item.revisions);
}

}  // namespace

// The budget is tested between inlines, so stopping early does not leave a delimiter, link or
// revision element open.
void append_markdown_inlines(MarkdownState& state, std::span<const Inline> inlines, std::string& out) {
  for (const auto& item : inlines) {
    if (!state.within_budget()) break;
    append_markdown_inline(state, item, out);
  }
}

std::string markdown_inlines(MarkdownState& state, std::span<const Inline> inlines) {
  std::string out;
  append_markdown_inlines(state, inlines, out);
  return out;
}

namespace {

// The bytes markdown_escape_text looks at: line breaks (U+2028 and U+2029 start with 0xE2), the
// characters it escapes and "&"; every other byte is copied as it stands.
constexpr std::string_view kEscapeScanList = "\n\r\xE2*<>[\\]_`|~&";
// Lookup by byte value, built at compile time. The loop variable is unsigned because, where char
// is signed, the byte E2 would be a negative index.
constexpr std::array<bool, 256> kEscapeScanBytes = [] {
  std::array<bool, 256> bytes{};
  for (const unsigned char c : kEscapeScanList) bytes[c] = true;
  return bytes;
}();

#if defined(__SSE2__)
// One bit per byte of the 16 at `p` that markdown_escape_text looks at.
unsigned escape_scan_mask(const char* p) {
  // Reads 16 bytes from `p`, which the caller must have available; the load needs no alignment.
  // Each listed character is compared with all 16 bytes and the hits are merged, bit 0 standing
  // for p[0].
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i found = _mm_setzero_si128();
  for (const char c : kEscapeScanList) found = _mm_or_si128(found, _mm_cmpeq_epi8(block, _mm_set1_epi8(c)));
  return static_cast<unsigned>(_mm_movemask_epi8(found));
}
#endif

// The length of the longest start of `text` without a byte markdown_escape_text looks at: 16
// bytes at a time, as most text holds none for long stretches.
std::size_t unescaped_run(std::string_view text) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Runs while 16 whole bytes remain, so no load passes the end. The table loop below takes the
  // rest, or the whole text without SSE2; both draw on kEscapeScanList and therefore stop at the
  // same bytes.
  for (; i + 16 <= text.size(); i += 16) {
    if (const unsigned mask = escape_scan_mask(text.data() + i); mask != 0) {
      // The lowest set bit is the first hit: if the first "*" is byte 5 of the block, the mask
      // ends in five zeros and the run is i + 5.
      return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
  }
#endif
  while (i < text.size() && !kEscapeScanBytes[static_cast<unsigned char>(text[i])]) ++i;
  return i;
}

}  // namespace

void append_escaped_text(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  // One spare byte in eight leaves room for backslashes; text with more escapes makes the string
  // grow as usual.
  out.reserve(start + text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The run is counted from `i`, so adding `i` gives a position in the whole text. After the
    // copy, `i` is at the end, where there is no byte left to read, or at a byte that needs a
    // closer look.
    const std::size_t run = i + unescaped_run(text.substr(i));
    if (run > i) {
      out.append(text.substr(i, run - i));
      i = run;
      if (i == text.size()) break;
    }
    std::size_t length = 0;
    // E2 also starts other characters, such as the dash E2 80 94. Those fail this test and have
    // their first byte copied by the default case; the next two bytes pass in the following run.
    if (is_line_break_at(text, i, &length)) {
      out += ' ';
      i += length - 1;
      continue;
    }
    const char c = text[i];
    switch (c) {
      case '*': case '<': case '>': case '[': case '\\': case ']': case '_': case '`': case '|': case '~':
        out += '\\';
        break;
      case '&':
        // A letter, digit or "#" after the ampersand could make it a character reference, so "R&D"
        // becomes "R\&D" while "a & b" stays as it is.
        if (i + 1 < text.size() && (is_ascii_alphanumeric(text[i + 1]) || text[i + 1] == '#')) out += '\\';
        break;
      default: break;
    }
    out += c;
  }
  // The next inline may open with a bracket, as a link or note reference does, and a bare "!" in
  // front would turn it into an image. The size test keeps an empty text from escaping a "!" that
  // was in `out` before the call.
  if (out.size() > start && out.back() == '!') out.insert(out.size() - 1, 1, '\\');
}

std::string markdown_escape_text(std::string_view text) {
  std::string out;
  append_escaped_text(out, text);
  return out;
}

// A move is shown as a deletion where the text left and an insertion where it arrived; the
// data-move attribute from markdown_revision_attrs tells it from a plain change.
std::string_view revision_tag(structured::RevisionKind kind) {
  switch (kind) {
    case structured::RevisionKind::Insertion:
    case structured::RevisionKind::MoveTo: return "ins";
    case structured::RevisionKind::Deletion:
    case structured::RevisionKind::MoveFrom: return "del";
  }
  return "ins";
}

// Each attribute brings its own leading space, so the result can follow the tag name directly and
// is empty when nothing applies.
std::string markdown_revision_attrs(const structured::Revision& revision) {
  std::string out;
  if (revision.kind == structured::RevisionKind::MoveFrom) out += " data-move=\"from\"";
  if (revision.kind == structured::RevisionKind::MoveTo) out += " data-move=\"to\"";
  if (revision.author) out += " data-author=\"" + markdown_html_attr(*revision.author) + "\"";
  if (revision.date) out += " data-date=\"" + markdown_html_attr(*revision.date) + "\"";
  return out;
}

std::string wrap_in_revisions(std::string content, std::span<const structured::Revision> revisions) {
  if (revisions.empty()) return content;
  std::string out;
  // Opening tags run backwards and closing tags forwards so that the elements nest. An insertion
  // followed by a deletion in the list gives del around ins around the content.
  for (auto it = revisions.rbegin(); it != revisions.rend(); ++it) {
    out += '<';
    out += revision_tag(it->kind);
    out += markdown_revision_attrs(*it);
    out += '>';
  }
  out += content;
  for (const auto& revision : revisions) {
    out += "</";
    out += revision_tag(revision.kind);
    out += '>';
  }
  return out;
}

// Line breaks become spaces because a blank line inside a tag would end the HTML as far as
// Markdown is concerned. Each input byte is looked at once, so the references written here are not
// escaped again.
std::string markdown_html_attr(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t length = 0;
    if (is_line_break_at(text, i, &length)) {
      out += ' ';
      i += length - 1;
      continue;
    }
    switch (text[i]) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += text[i];
    }
  }
  return out;
}

}  // namespace qo::markdown
