#include "edit/markdown/markdown_state.h"

#include <unicode/uchar.h>

#include <charconv>
#include <cstring>
#include <iterator>

#include "common/utf8.h"
#include "common/white_space.h"

namespace qo::markdown {

namespace {

constexpr std::string_view kNoticeMessages[kNoticeCount] = {
    "Heading levels deeper than 6 are rendered as level 6.",
    "Unresolved list markers are rendered as bullets.",
    "Hidden list markers are rendered as bullets.",
    "List markers Markdown cannot number are kept as literal text.",
    "Field results that span blocks are rendered after their paragraph.",
    "Hidden text is rendered as visible text.",
    "Link targets other than http, https, mailto and internal anchors are not linked.",
    "Skipped grid columns are not rendered in HTML tables.",
    "List markers without a rendered value are left out of HTML tables.",
};

bool is_label_character(char32_t c) {
  const auto code = static_cast<UChar32>(c);
  if (u_hasBinaryProperty(code, UCHAR_ALPHABETIC)) return true;
  switch (u_charType(code)) {
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER: return true;
    default: return false;
  }
}

// U+2028 and U+2029 in UTF-8, which end a line like a line feed.
bool is_line_separator_at(std::string_view text, std::size_t i) {
  return text.size() - i >= 3 && text[i] == '\xE2' && text[i + 1] == '\x80' &&
         (text[i + 2] == '\xA8' || text[i + 2] == '\xA9');
}

}  // namespace

std::string_view notice_message(Notice notice) { return kNoticeMessages[static_cast<std::size_t>(notice)]; }

void markdown_notice(MarkdownState& state, Notice notice) {
  bool& seen = state.noticed[static_cast<std::size_t>(notice)];
  if (seen) return;
  seen = true;
  state.pending_notices.push_back(notice);
}

bool markdown_charge_text(MarkdownState& state, std::string_view text) {
  // Charged in one pass. Once the budget is past every later check fails, and the block is
  // dropped, so charging the rest of the text changes no outcome.
  if (!state.within_budget()) return false;
  std::uint64_t charge = 0;
  bool after_whitespace = state.after_whitespace;
  std::size_t offset = 0;
  while (offset < text.size()) {
    if (!after_whitespace) {
      // Past leading white space every ASCII byte costs one, white space or not.
      const std::size_t run_start = offset;
      // Eight bytes at a time while none has its high bit set.
      while (text.size() - offset >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + offset, 8);
        if ((word & 0x8080808080808080ULL) != 0) break;
        offset += 8;
      }
      while (offset < text.size() && static_cast<unsigned char>(text[offset]) < 0x80) ++offset;
      charge += offset - run_start;
      if (offset == text.size()) break;
    }
    const std::size_t start = offset;
    const auto byte = static_cast<unsigned char>(text[offset]);
    bool white = false;
    if (byte < 0x80) {
      // ASCII needs no decoding: its White_Space characters are tab to carriage return and space.
      ++offset;
      white = byte == ' ' || (byte >= '\t' && byte <= '\r');
    } else {
      const std::int32_t c = next_utf8_code_point(text, offset);
      white = c >= 0 && is_white_space(static_cast<char32_t>(c));
    }
    if (white) {
      if (!after_whitespace) charge += 1;
      continue;
    }
    after_whitespace = false;
    charge += offset - start;
  }
  state.estimate += charge;
  state.after_whitespace = after_whitespace;
  return state.within_budget();
}

void append_anchor_marker(MarkdownState& state, const structured::Block& block, std::string& out) {
  constexpr std::string_view kOpen = "<!-- ";
  constexpr std::string_view kPrefix = "docx-export:";
  constexpr std::string_view kClose = " -->";
  // The comment is put together on the stack and appended at once; the marker is its middle.
  char comment[kOpen.size() + kPrefix.size() + 24 + kClose.size()];
  char* marker = comment + kOpen.size();
  std::memcpy(comment, kOpen.data(), kOpen.size());
  std::memcpy(marker, kPrefix.data(), kPrefix.size());
  const auto written = std::to_chars(marker + kPrefix.size(), marker + kPrefix.size() + 24, state.anchors.size());
  std::memcpy(written.ptr, kClose.data(), kClose.size());
  const std::string_view marker_text(marker, static_cast<std::size_t>(written.ptr - marker));
  markdown_charge_text(state, marker_text);
  out.append(comment, static_cast<std::size_t>(written.ptr + kClose.size() - comment));
  state.anchors.push_back({std::string(marker_text), block.anchor});
}

void append_html_text(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\n':
      case '\r': out += ' '; break;
      default:
        if (is_line_separator_at(text, i)) {
          out += ' ';
          i += 2;
        } else {
          out += c;
        }
    }
  }
}

std::string markdown_comment_text(std::string_view text) {
  std::string escaped;
  append_html_text(escaped, text);
  // One space between every two adjacent hyphens: what replacing "--" by "- -" until none is
  // left gives, in one pass.
  std::string out;
  out.reserve(escaped.size());
  for (const char c : escaped) {
    if (c == '-' && !out.empty() && out.back() == '-') out += ' ';
    out += c;
  }
  return out;
}

std::string markdown_note_label(std::string_view note_id) {
  std::string out;
  std::size_t offset = 0;
  while (offset < note_id.size()) {
    const std::size_t start = offset;
    const std::int32_t c = next_utf8_code_point(note_id, offset);
    if (c >= 0 && is_label_character(static_cast<char32_t>(c))) {
      out.append(note_id.substr(start, offset - start));
    } else {
      out += '-';
    }
  }
  return out;
}

}  // namespace qo::markdown
