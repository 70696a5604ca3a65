#pragma once
// The working state of one Markdown render and the helpers every part of the renderer shares:
// the byte budget, anchor markers, lossy notices, comment-safe text and note labels.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "edit/structured/anchor.h"
#include "edit/structured/block.h"

namespace qo::markdown {

// What Markdown cannot show; each is reported at most once per render.
enum class Notice : std::uint8_t {
  DeepHeading,
  UnresolvedListMarker,
  HiddenListMarker,
  LiteralListMarker,
  FieldResultBlocks,
  HiddenText,
  UnlinkedTarget,
  SkippedGridColumns,
  HtmlListMarker,
};
inline constexpr std::size_t kNoticeCount = 9;

std::string_view notice_message(Notice notice);

struct MarkdownState {
  std::string output;
  std::vector<structured::MarkdownAnchor> anchors;
  std::string block_text;  // the top-level block being rendered, its room kept for the next
  std::string paragraph_text;  // a paragraph's inline Markdown before its line starts are escaped, likewise
  std::string cell_text;       // a pipe-table cell's text before its pipes are escaped, likewise
  std::array<bool, kNoticeCount> noticed{};
  std::vector<Notice> pending_notices;  // first raised by the current top-level block
  std::uint64_t limit = 0;
  std::uint64_t estimate = 0;  // charged for the current top-level block
  bool after_whitespace = false;
  bool truncated = false;
  bool list_open = false;

  // The written text plus the estimate does not pass the limit.
  bool within_budget() const { return output.size() + estimate <= limit; }
};

void markdown_notice(MarkdownState& state, Notice notice);

// Charges the text to the estimate, character by character, stopping once the budget is past;
// white space counts one byte, or nothing while `after_whitespace` is set. True when the budget
// still holds.
bool markdown_charge_text(MarkdownState& state, std::string_view text);

// Appends "<!-- docx-export:{n} -->" to `out`, recording the block's anchor under that marker.
void append_anchor_marker(MarkdownState& state, const structured::Block& block, std::string& out);

// The text escaped for HTML content with line breaks as spaces, and hyphens kept apart so that no
// "--" can end a comment.
std::string markdown_comment_text(std::string_view text);

// Letters and numbers of the note id kept, every other character as "-".
std::string markdown_note_label(std::string_view note_id);

// Appends the escaped text of `text` for HTML element content.
void append_html_text(std::string& out, std::string_view text);

}  // namespace qo::markdown
