#pragma once
// Structured content rendered as Markdown: the text, an anchor for every block marker in it, the
// diagnostics, and whether content was left out. A pure function of the content.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "edit/structured/anchor.h"
#include "edit/structured/diagnostic.h"
#include "edit/structured/export_failure.h"
#include "edit/structured/export_options.h"
#include "edit/structured/structured_content.h"

namespace qo::markdown {

using structured::kDefaultMaxBytes;
using structured::kMostMaxBytes;

struct MarkdownExport {
  std::string markdown;  // empty, or ending in exactly one line feed
  std::vector<structured::MarkdownAnchor> anchors;
  std::vector<structured::Diagnostic> diagnostics;
  bool truncated = false;

  friend bool operator==(const MarkdownExport&, const MarkdownExport&) = default;
};

// Renders the stories in order within `max_bytes` of Markdown (8388608 when absent); a limit
// outside 1024 to 67108864 is refused before anything is rendered.
std::expected<MarkdownExport, structured::ExportFailure> render_markdown(
    const structured::DocxStructuredContent& content, std::optional<std::uint32_t> max_bytes);

// {"markdown","anchors","diagnostics","truncated"}, compact.
std::string markdown_result_json(const MarkdownExport& result);
// The writes of that form, made to `out`.
void write_markdown_result(json::Emitter& out, const MarkdownExport& result);

}  // namespace qo::markdown
