#include "package/writer/opened_run_text.h"

#include <vector>

#include "package/writer/element_path.h"
#include "package/writer/main_part_patch.h"
#include "package/writer/markup_scan.h"

namespace qo::writer {
namespace {

constexpr std::string_view kRunEnd = "</w:r>";
constexpr std::string_view kParagraphEnd = "</w:p>";

std::string_view span_text(std::string_view text, ByteSpan span) {
  return text.substr(span.start, span.end - span.start);
}

// The name of the element whose markup `element` begins with.
std::string_view element_name(std::string_view element) {
  std::size_t end = 1;
  while (end < element.size() && !is_markup_space(element[end]) && element[end] != '/' && element[end] != '>') ++end;
  return element.substr(1, end - 1);
}

// The children of a run that hold its text, and that a new text replaces.
bool is_text_child(std::string_view name) { return name == "w:t" || name == "w:tab"; }

// Marks word processors keep for their layout and proofing, which stay where they are.
bool is_layout_mark(std::string_view name) { return name == "w:proofErr" || name == "w:lastRenderedPageBreak"; }

struct ParagraphRuns {
  std::vector<ByteSpan> runs;
  bool other_content = false;  // a child besides w:pPr, w:r and the layout and proofing marks
};

std::optional<ParagraphRuns> paragraph_runs(std::string_view paragraph) {
  const auto children = child_element_spans(paragraph);
  if (!children) return std::nullopt;
  ParagraphRuns out;
  for (const ByteSpan child : *children) {
    const std::string_view name = element_name(span_text(paragraph, child));
    if (name == "w:r") {
      out.runs.push_back(child);
    } else if (name != "w:pPr" && !is_layout_mark(name)) {
      out.other_content = true;
    }
  }
  return out;
}

// The written paragraph's one run; empty when it holds none.
std::optional<std::string_view> written_run(std::string_view written) {
  const auto paragraph = paragraph_runs(written);
  if (!paragraph || paragraph->other_content || paragraph->runs.size() > 1) return std::nullopt;
  if (paragraph->runs.empty()) return std::string_view();
  return span_text(written, paragraph->runs.front());
}

// The elements the run writer gives a text: w:t, with w:tab and w:br between them. The written
// run's other children (its w:rPr, layout caches) are the opened run's own to keep. An empty
// text is written as no run, and the opened run then keeps its properties without text.
std::optional<std::string> run_text(std::string_view run) {
  if (run.empty()) return std::string();
  const auto children = child_element_spans(run);
  if (!children) return std::nullopt;
  std::string text;
  for (const ByteSpan child : *children) {
    const std::string_view element = span_text(run, child);
    const std::string_view name = element_name(element);
    if (name == "w:t" || name == "w:tab" || name == "w:br") text += element;
  }
  return text;
}

// The opened run with `content` in place of its text children: where the first of them stood,
// or at the end of the run when it holds none.
std::optional<std::string> run_with_content(std::string_view run, std::string_view content) {
  const auto start = next_xml_token(run, 0);
  const auto children = child_element_spans(run);
  if (!start || !children) return std::nullopt;
  if (start->kind == XmlToken::Kind::Empty) return as_start_tag(run) + std::string(content) + std::string(kRunEnd);
  const auto end = end_tag_start(run);
  if (!end) return std::nullopt;
  std::vector<PatchEdit> patches;
  for (const ByteSpan child : *children) {
    if (!is_text_child(element_name(span_text(run, child)))) continue;
    patches.push_back({child.start, child.end, patches.empty() ? std::string(content) : std::string()});
  }
  if (patches.empty()) patches.push_back({*end, *end, std::string(content)});
  sort_patches_descending(patches);
  return apply_patches(run, patches);
}

std::optional<std::string> with_run_text(std::string_view opened, ByteSpan run, std::string_view written,
                                         NewMarkupForm form) {
  const auto text = run_text(written);
  const auto content = text ? markup_in_form(*text, form) : std::nullopt;
  const auto kept = content ? run_with_content(span_text(opened, run), *content) : std::nullopt;
  if (!kept) return std::nullopt;
  std::string out(opened.substr(0, run.start));
  out += *kept;
  out += opened.substr(run.end);
  return out;
}

std::optional<std::string> with_added_run(std::string_view opened, std::string_view written, NewMarkupForm form) {
  const auto start = next_xml_token(opened, 0);
  const auto run = markup_in_form(written, form);
  if (!start || !run) return std::nullopt;
  if (run->empty()) return std::string(opened);
  if (start->kind == XmlToken::Kind::Empty) return as_start_tag(opened) + *run + std::string(kParagraphEnd);
  const auto end = end_tag_start(opened);
  if (!end) return std::nullopt;
  std::string out(opened.substr(0, *end));
  out += *run;
  out += opened.substr(*end);
  return out;
}

}  // namespace

std::optional<std::string> with_written_text(std::string_view opened, std::string_view written, NewMarkupForm form) {
  const auto paragraph = paragraph_runs(opened);
  const auto run = written_run(written);
  if (!paragraph || !run) return std::nullopt;
  if (paragraph->runs.size() == 1) return with_run_text(opened, paragraph->runs.front(), *run, form);
  if (paragraph->runs.empty() && !paragraph->other_content) return with_added_run(opened, *run, form);
  return std::nullopt;
}

}  // namespace qo::writer
