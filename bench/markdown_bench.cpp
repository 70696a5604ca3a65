// Markdown rendering of structured content: a 4,000-paragraph document (formatting, lists, 200
// tables, links and notes) and 100,000 paragraphs under the largest byte limit, each twice in size
// to show the time grows linearly.
#include <cstdio>
#include <string>

#include "bench_timing.h"
#include "edit/markdown/markdown_export.h"

namespace {

namespace s = qo::structured;

// Everything built here carries the same anchor, paragraph "P" of story "body", so nothing in
// these inputs can be told apart by its anchor.
s::Inline text_inline(std::string value) {
  s::Inline item;
  item.anchor = {s::ParagraphAnchor{"body", "P"}};
  item.kind.kind = s::TextInline{std::move(value)};
  return item;
}

s::Block block_of(s::BlockKind::Kind kind) {
  s::Block block;
  block.anchor = {s::ParagraphAnchor{"body", "P"}};
  block.kind.kind = std::move(kind);
  return block;
}

// The index alone decides the content, so a given i yields the same paragraph in every run.
// Multiples of 50 gain a link and multiples of 100 a footnote reference as well, after the two
// text runs that all of them have.
s::Block paragraph(std::size_t i) {
  s::Inline bold = text_inline("Bold words " + std::to_string(i));
  bold.marks = {{s::FormattingMark{s::BoldMark{}}}};
  s::Inline plain = text_inline(" and plain text with * and _ to escape, 1. and # too; ");
  std::vector<s::Inline> inlines = {bold, plain};
  if (i % 50 == 0) {
    s::Inline link = text_inline("a link");
    link.link = s::Link{"https://example.invalid/a b?c=d&e", std::nullopt};
    inlines.push_back(link);
  }
  if (i % 100 == 0) {
    s::Inline note;
    note.anchor = bold.anchor;
    note.kind.kind = s::NoteReferenceInline{s::NoteKind::Footnote, std::to_string(i), std::nullopt};
    inlines.push_back(note);
  }
  // Indices ending in 3 become list items, which therefore never hold a link or note. The level
  // cycles through 0 to 2 and the marker through 1 to 9: i = 13 gives level 1 and marker "5.".
  if (i % 10 == 3) {
    s::ListInfo list;
    list.level = static_cast<std::uint8_t>(i % 3);
    list.format = "decimal";
    list.marker = std::to_string(i % 9 + 1) + ".";
    return block_of(s::ListItemBlock{{std::nullopt, inlines}, list, std::nullopt});
  }
  return block_of(s::ParagraphBlock{{std::nullopt, inlines}});
}

s::Block table(std::size_t i) {
  s::TableData data;
  for (int r = 0; r < 4; ++r) {
    s::TableRow row;
    for (int c = 0; c < 3; ++c) {
      s::TableCell cell;
      cell.grid_span = i % 2 == 0 && r == 0 && c == 0 ? 2 : 1;  // every other table needs HTML
      // Twelve consecutive indices belong to each table, so cells of different tables differ in
      // text: table(19) uses 228 to 239, of which 233 is a list item.
      cell.blocks.push_back(paragraph(i * 12 + static_cast<std::size_t>(r * 3 + c)));
      row.cells.push_back(std::move(cell));
    }
    data.rows.push_back(std::move(row));
  }
  return block_of(s::TableBlock{std::move(data)});
}

s::DocxStructuredContent document(std::size_t paragraphs, std::size_t tables) {
  s::ExportStory body;
  body.story = "body";
  // Spacing between tables; 4,000 paragraphs with 200 tables give 20, so one follows paragraphs
  // 19, 39 and so on. With no tables it is one more than the paragraph count, a remainder the loop
  // never reaches. A nonzero table count must not exceed the paragraph count, or the divisor would
  // be zero.
  const std::size_t every = tables == 0 ? paragraphs + 1 : paragraphs / tables;
  for (std::size_t i = 0; i < paragraphs; ++i) {
    body.blocks.push_back(paragraph(i));
    if (i % every == every - 1) body.blocks.push_back(table(i));
  }
  s::DocxStructuredContent content;
  content.stories.push_back(std::move(body));
  return content;
}

double time_render(const s::DocxStructuredContent& content, std::uint32_t limit, std::size_t* bytes) {
  return qo::bench::best_seconds([&] {
    auto result = qo::markdown::render_markdown(content, limit);
    // A failed render leaves the caller's byte count untouched, which report() has set to zero.
    if (!result) return false;
    *bytes = result->markdown.size();
    return true;
  });
}

void report(const char* what, std::size_t paragraphs, std::size_t tables, std::uint32_t limit) {
  double times[2] = {};
  std::size_t bytes[2] = {};
  for (int i = 0; i < 2; ++i) {
    const std::size_t scale = i == 0 ? 1 : 2;
    // The document is built as an argument, before time_render starts measuring, so its
    // construction is not in the figure. Scaling paragraphs and tables together keeps the spacing
    // of the tables, and thus the mix of content, the same.
    times[i] = time_render(document(paragraphs * scale, tables * scale), limit, &bytes[i]);
  }
  std::printf("%s: %.4f s for %zu bytes, twice as much %.4f s for %zu bytes, ratio %.2f (linear: about 2)\n", what,
              times[0], bytes[0], times[1], bytes[1], times[1] / times[0]);
}

}  // namespace

int main() {
  report("4,000 paragraphs with lists, links, notes and 200 tables", 4'000, 200, qo::markdown::kDefaultMaxBytes);
  report("100,000 paragraphs under a 64 MiB limit", 100'000, 0, qo::markdown::kMostMaxBytes);
  return 0;
}
