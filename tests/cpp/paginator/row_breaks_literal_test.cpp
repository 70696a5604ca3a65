// The row breaks read literally, row by row and cell by cell, against the plan the paginator
// computes with its sorted intervals and single walk per cell, on random small tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "layout/paginator/block_loop.h"

namespace qo::layout {
namespace {

// Returns, for each measured row, the offsets from that row's top at which it may be cut, in
// ascending order and ending with the row's full height. It favours plain loops over speed: each
// row looks again at every row above it.
std::vector<std::vector<double>> literal_breaks(const TableBlock& table, const TableExtent& measure) {
  const std::size_t m = measure.rows.size();
  std::vector<double> tops{0};
  for (const auto& row : measure.rows) tops.push_back(tops.back() + row.height);
  std::vector<std::vector<double>> breaks;
  for (std::size_t target = 0; target < m; ++target) {
    const double height = measure.rows[target].height;
    // An exact row with a height set is not cut inside; its one break is the measured height, not
    // the height the row asks for.
    if (target < table.rows.size() && table.rows[target].height_rule == "exact" && table.rows[target].height) {
      breaks.push_back({height});
      continue;
    }
    std::vector<double> candidates{height};
    std::vector<std::pair<double, double>> intervals;
    // Rows above the target take part too, because a cell that spans down brings its lines into
    // the target row.
    for (std::size_t r = 0; r <= target && r < table.rows.size() && r < m; ++r) {
      for (std::size_t c = 0; c < table.rows[r].cells.size() && c < measure.rows[r].cells.size(); ++c) {
        const TableCell& cell = table.rows[r].cells[c];
        // A missing, NaN or below-one span counts as one row; larger ones are truncated and capped
        // at 32768.
        double span = 1;
        if (cell.row_span && !std::isnan(*cell.row_span) && *cell.row_span >= 1)
          span = std::min(std::trunc(*cell.row_span), 32768.0);
        // Row r with its span ends before row r + span. From row 0 a span of 2 reaches target 1,
        // since 2 <= 1 is false, but not target 2.
        if (static_cast<double>(r) + span <= static_cast<double>(target)) continue;
        const TableCellExtent& extent = measure.rows[r].cells[c];
        const double pad_top = cell.padding ? cell.padding->top : 0;
        // Moves offsets from row r's top to the target's top. With a first row of 30, a line
        // ending at 40 ends at 10 in the second row.
        const double shift = -(tops[target] - tops[r]);
        // Candidates: the bottom of every line and image.
        double y = pad_top;
        for (std::size_t k = 0; k < extent.blocks.size(); ++k) {
          // A measured paragraph counts only when the block at the same index is a paragraph as
          // well; otherwise it adds no height.
          const auto* paragraph = k < cell.blocks.size() ? std::get_if<ParagraphBlock>(&cell.blocks[k]) : nullptr;
          std::vector<double> bottoms;
          if (const auto* lines = std::get_if<ParagraphExtent>(&extent.blocks[k]); paragraph && lines) {
            for (const auto& line : lines->lines) bottoms.push_back(y += line.line_height);
          } else if (const auto* image = std::get_if<ImageExtent>(&extent.blocks[k])) {
            bottoms.push_back(y += image->height);
          }
          for (double bottom : bottoms) {
            const double candidate = bottom + shift;
            // Only offsets strictly inside the row are added, since 0 would cut off nothing and
            // the full height is already in the list.
            if (candidate > 0 && candidate < height &&
                std::find(candidates.begin(), candidates.end(), candidate) == candidates.end())
              candidates.push_back(candidate);
          }
        }
        // Spans that may not be cut: every line and image.
        y = pad_top;
        for (std::size_t k = 0; k < extent.blocks.size(); ++k) {
          const auto* paragraph = k < cell.blocks.size() ? std::get_if<ParagraphBlock>(&cell.blocks[k]) : nullptr;
          if (const auto* lines = std::get_if<ParagraphExtent>(&extent.blocks[k])) {
            if (!paragraph) continue;
            for (const auto& line : lines->lines) {
              // Touching lines share an edge, so a cut exactly between them lies inside neither.
              intervals.emplace_back(y + shift, y + line.line_height + shift);
              y += line.line_height;
            }
          } else if (const auto* image = std::get_if<ImageExtent>(&extent.blocks[k])) {
            intervals.emplace_back(y + shift, y + image->height + shift);
            y += image->height;
          }
        }
      }
    }
    std::vector<double> kept;
    for (double candidate : candidates) {
      bool ends_after = false;
      bool inside = false;
      for (const auto& [start, end] : intervals) {
        ends_after = ends_after || end > candidate;
        inside = inside || (start < candidate && candidate < end);
      }
      // A cut needs content that ends below it and must not pass through a line or image. A single
      // line of 20 in a row of 60 gives no cut at 20, because nothing follows it; the full height
      // stays regardless.
      if (candidate == height || (ends_after && !inside)) kept.push_back(candidate);
    }
    // The full height was put in first, so the list has to be sorted.
    std::sort(kept.begin(), kept.end());
    breaks.push_back(kept);
  }
  return breaks;
}

TEST(RowBreaks, SameAsTheLiteralReading) {
  // The fixed seed makes a failing round repeatable in the same build.
  std::mt19937 random(7);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int round = 0; round < 300; ++round) {
    TableBlock table;
    TableExtent measure;
    for (int r = pick(1, 5); r > 0; --r) {
      TableRow row;
      TableRowExtent row_extent;
      // Sizes are whole numbers, so the sums are exact and the two results can be compared with
      // plain equality.
      row_extent.height = pick(10, 60);
      if (pick(0, 5) == 0) {
        row.height_rule = "exact";
        // The height of 1 differs from the measured 10 to 60, so using it as the break by mistake
        // would show.
        row.height = 1;
      }
      for (int c = pick(0, 3); c > 0; --c) {
        TableCell cell;
        TableCellExtent cell_extent;
        cell_extent.height = 1000;  // tall enough that vertical alignment never shifts
        // Spans from -1 to 4 take in zero, negative values and spans that run past the last row.
        if (pick(0, 2) == 0) cell.row_span = pick(-1, 4);
        if (pick(0, 3) == 0) cell.padding = BoxEdges{static_cast<double>(pick(0, 5)), 0, 0, 0};
        for (int k = pick(0, 3); k > 0; --k) {
          if (pick(0, 2) == 0) {
            cell.blocks.push_back(ImageBlock{});
            cell_extent.blocks.push_back(ImageExtent{1, static_cast<double>(pick(5, 40))});
            continue;
          }
          cell.blocks.push_back(ParagraphBlock{});
          ParagraphExtent lines;
          for (int l = pick(1, 4); l > 0; --l) {
            TypesetRow line;
            line.line_height = pick(5, 25);
            lines.lines.push_back(line);
          }
          cell_extent.blocks.push_back(lines);
        }
        row.cells.push_back(cell);
        row_extent.cells.push_back(cell_extent);
      }
      table.rows.push_back(row);
      measure.rows.push_back(row_extent);
    }
    ASSERT_EQ(break_table_rows(table, measure).row_breaks, literal_breaks(table, measure)) << "round " << round;
  }
}

}  // namespace
}  // namespace qo::layout
