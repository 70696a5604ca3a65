// Pagination grows linearly where the input could make it quadratic: one long run cut into many
// lines (a run of N bytes in N / 100 lines, N of 2.5 MB and 10 MB), and the row breaks of a cell
// of many lines and of a row of many three-line cells (a quarter and all of 200,000 lines and
// 50,000 cells); and 100,000 floating images piled at one anchor, each tested against the ones
// before it, which end at the step bound.
#include <cstdio>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "layout/contract/layout_input.h"
#include "layout/paginator/block_loop.h"
#include "layout/paginator/layout_document.h"

namespace {

using namespace qo::layout;

std::vector<MeasuredBlock> long_run(std::size_t bytes) {
  ParagraphBlock paragraph;
  paragraph.id = 1.0;
  TextRun run;
  run.text.assign(bytes, 'x');
  run.pm_start = 0;
  paragraph.runs.push_back(std::move(run));
  ParagraphExtent measure;
  for (std::size_t at = 0; at < bytes; at += 100) {
    TypesetRow row;
    row.head_char = at;
    row.tail_char = at + 100;
    row.line_height = 10;
    measure.lines.push_back(row);
  }
  measure.total_height = 10.0 * static_cast<double>(measure.lines.size());
  std::vector<MeasuredBlock> blocks;
  blocks.push_back(MeasuredBlock{std::move(paragraph), std::move(measure)});
  return blocks;
}

TableBlock one_row(std::size_t cells) {
  TableBlock table;
  table.rows.resize(1);
  for (std::size_t i = 0; i < cells; ++i) table.rows[0].cells.push_back(TableCell{.blocks = {ParagraphBlock{}}});
  return table;
}

ParagraphExtent lines_of(std::size_t count) {
  ParagraphExtent lines;
  for (std::size_t i = 0; i < count; ++i) {
    TypesetRow row;
    row.line_height = 10;
    lines.lines.push_back(row);
  }
  return lines;
}

TableExtent measured(std::size_t cells, std::size_t lines) {
  TableExtent extent;
  extent.rows.resize(1);
  extent.rows[0].height = 10.0 * static_cast<double>(lines);
  for (std::size_t i = 0; i < cells; ++i)
    extent.rows[0].cells.push_back(TableCellExtent{.blocks = {lines_of(lines)}, .width = 1, .height = 1});
  return extent;
}

void time_row_breaks(const char* what, std::size_t cells, std::size_t lines) {
  double times[2] = {};
  for (int i = 0; i < 2; ++i) {
    const std::size_t scale = i == 0 ? 4 : 1;
    const TableBlock table = one_row(cells == 1 ? 1 : cells / scale);
    const TableExtent extent = measured(cells == 1 ? 1 : cells / scale, cells == 1 ? lines / scale : lines);
    times[i] = qo::bench::best_seconds([&] { return !break_table_rows(table, extent).row_breaks.empty(); });
  }
  std::printf("%s: %.3f s, four times as much %.3f s, ratio %.2f (linear: about 4)\n", what, times[0], times[1],
              times[1] / times[0]);
}

std::vector<MeasuredBlock> piled_images(std::size_t count) {
  std::vector<MeasuredBlock> blocks;
  for (std::size_t i = 0; i < count; ++i) {
    ImageBlock image;
    image.id = 1.0;
    image.width = 10;
    image.height = 10;
    image.anchor = ImageAnchor{};
    image.anchor->is_anchored = true;
    image.anchor->offset_h = 100;
    image.anchor->offset_v = 100;
    blocks.push_back(MeasuredBlock{std::move(image), ImageExtent{10, 10}});
  }
  return blocks;
}

}  // namespace

int main() {
  const auto images = piled_images(100'000);
  const double piled = qo::bench::best_seconds([&] {
    auto copy = images;
    return !layout_document(copy, LayoutOptions{}).has_value();
  });
  std::printf("100,000 floating images at one anchor, ending at the step bound: %.3f s (goal: under 1 s)\n", piled);

  time_row_breaks("row breaks of one cell of 200,000 lines", 1, 200'000);
  time_row_breaks("row breaks of a row of 50,000 three-line cells", 50'000, 3);
  const std::size_t sizes[] = {2'500'000, 10'000'000};
  double times[2] = {};
  for (int i = 0; i < 2; ++i) {
    const auto blocks = long_run(sizes[i]);
    times[i] = qo::bench::best_seconds([&] {
      auto copy = blocks;
      return layout_document(copy, LayoutOptions{}).has_value();
    });
    std::printf("run of %zu bytes in %zu lines: %.3f s\n", sizes[i], sizes[i] / 100, times[i]);
  }
  std::printf("ratio for four times the text: %.2f (linear: about 4)\n", times[1] / times[0]);
  return times[0] < 0 || times[1] < 0 ? 1 : 0;
}
