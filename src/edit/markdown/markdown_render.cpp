// The story loop of a render: each story opens with its comment, each top-level block is kept
// whole or ends the render, and the result gathers the anchors and notices of the kept blocks.
#include <algorithm>
#include <utility>
#include <variant>

#include "common/white_space.h"
#include "edit/markdown/markdown_blocks.h"
#include "edit/markdown/markdown_export.h"
#include "edit/markdown/markdown_state.h"
#include "edit/structured/export_options.h"

namespace qo::markdown {

namespace {

using structured::ExportFailure;

std::string_view story_kind_name(structured::StoryKind kind) {
  switch (kind) {
    case structured::StoryKind::Body: return "body";
    case structured::StoryKind::Header: return "header";
    case structured::StoryKind::Footer: return "footer";
    case structured::StoryKind::Footnote: return "footnote";
    case structured::StoryKind::Endnote: return "endnote";
    case structured::StoryKind::Comment: return "comment";
  }
  return "body";
}

// The definition prefix a note story's first block opens with.
std::optional<std::string> note_prefix(const structured::ExportStory& story) {
  if (!story.note_id) return std::nullopt;
  if (story.kind == structured::StoryKind::Footnote) return "[^fn-" + markdown_note_label(*story.note_id) + "]: ";
  if (story.kind == structured::StoryKind::Endnote) return "[^en-" + markdown_note_label(*story.note_id) + "]: ";
  return std::nullopt;
}

// Renders one top-level block and keeps it only when all of it fits; otherwise undoes its
// anchors, notices and list state, sets `truncated` and returns false.
bool commit_block(MarkdownState& state, const structured::Block& block, std::optional<std::string_view> prefix) {
  state.estimate = 0;
  state.pending_notices.clear();
  const std::size_t anchors_before = state.anchors.size();
  const bool list_open_before = state.list_open;
  std::string& text = state.block_text;
  text.clear();
  append_markdown_block(state, block, prefix, text);
  if (!state.truncated && state.within_budget() && state.output.size() + text.size() <= state.limit) {
    state.output += text;
    return true;
  }
  state.truncated = true;
  state.anchors.resize(anchors_before);
  state.list_open = list_open_before;
  for (const Notice notice : state.pending_notices) state.noticed[static_cast<std::size_t>(notice)] = false;
  state.pending_notices.clear();
  return false;
}

std::size_t block_count(const std::vector<structured::Block>& blocks);

// The blocks of a table and of a content control, nested ones included.
std::size_t nested_block_count(const structured::Block& block) {
  if (const auto* table = std::get_if<structured::TableBlock>(&block.kind.kind)) {
    std::size_t count = 0;
    for (const auto& row : table->table.rows) {
      for (const auto& cell : row.cells) count += block_count(cell.blocks);
    }
    return count;
  }
  if (const auto* control = std::get_if<structured::ControlBlock>(&block.kind.kind)) return block_count(control->blocks);
  return 0;
}

std::size_t block_count(const std::vector<structured::Block>& blocks) {
  std::size_t count = blocks.size();
  for (const auto& block : blocks) count += nested_block_count(block);
  return count;
}

// Room for an anchor per block, the most the render records but for field results.
std::size_t block_count(const structured::DocxStructuredContent& content) {
  std::size_t count = 0;
  for (const auto& story : content.stories) count += block_count(story.blocks);
  return count;
}

void render_story(MarkdownState& state, const structured::ExportStory& story) {
  const std::string comment = "<!-- docx-story: " + markdown_comment_text(story.story) + " " +
                              std::string(story_kind_name(story.kind)) + " -->\n\n";
  if (state.output.size() + comment.size() > state.limit) {
    state.truncated = true;
    return;
  }
  state.output += comment;
  const auto prefix = note_prefix(story);
  for (std::size_t i = 0; i < story.blocks.size(); ++i) {
    const auto block_prefix = i == 0 && prefix ? std::optional<std::string_view>(*prefix) : std::nullopt;
    if (!commit_block(state, story.blocks[i], block_prefix)) return;
  }
  state.list_open = false;
  if (state.output.size() < state.limit) {
    state.output += '\n';
  } else {
    state.truncated = true;
  }
}

std::vector<structured::Diagnostic> result_diagnostics(const MarkdownState& state,
                                                       const std::vector<structured::Diagnostic>& input) {
  std::vector<structured::Diagnostic> out = input;
  std::vector<std::string_view> messages;
  for (std::size_t i = 0; i < kNoticeCount; ++i) {
    if (state.noticed[i]) messages.push_back(notice_message(static_cast<Notice>(i)));
  }
  std::sort(messages.begin(), messages.end());
  for (const auto message : messages) {
    out.push_back({structured::DiagnosticCode::MarkdownLossy, structured::Severity::Info, std::nullopt,
                   std::string(message)});
  }
  if (state.truncated) {
    out.push_back({structured::DiagnosticCode::Truncated, structured::Severity::Warning, std::nullopt,
                   "The Markdown stopped at its byte limit; content after this point is not included."});
  }
  return out;
}

}  // namespace

std::expected<MarkdownExport, ExportFailure> render_markdown(const structured::DocxStructuredContent& content,
                                                             std::optional<std::uint32_t> max_bytes) {
  const std::uint32_t limit = max_bytes.value_or(kDefaultMaxBytes);
  if (auto refusal = structured::check_max_bytes(limit)) return std::unexpected(std::move(*refusal));
  MarkdownState state;
  state.limit = limit;
  state.anchors.reserve(block_count(content));
  for (const auto& story : content.stories) {
    if (state.truncated) break;
    render_story(state, story);
  }
  MarkdownExport result;
  if (!state.output.empty()) {
    // Trimmed in place and handed over, rather than copied: the text can run to megabytes.
    state.output.resize(trim_white_space_end(state.output).size());
    state.output += '\n';
    result.markdown = std::move(state.output);
  }
  result.diagnostics = result_diagnostics(state, content.diagnostics);
  result.anchors = std::move(state.anchors);
  result.truncated = content.truncated || state.truncated;
  return result;
}

}  // namespace qo::markdown
