#pragma once
// Dense lists from the data caches of a chart series (numCache, strCache, numLit, strLit): position
// i holds the value of the point with index i, and positions no point fills hold a gap (the empty
// text, or NaN). Every point visited and every gap position is charged to the budget, and no list
// is longer than kMaxChartListLength, whatever the indexes say.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "package/reader/chart/chart_read_budget.h"
#include "xml/xml_node.h"

namespace qo::drawingml {

// The most points visited in, and the most positions of, one list.
inline constexpr std::size_t kMaxChartListLength = 100000;

// Texts and numbers of the same points, aligned position by position.
struct ChartNumberTextList {
  std::vector<std::string> texts;
  std::vector<double> numbers;
};

// The idx attribute as an unsigned 64-bit decimal with an optional "+", else `next_index` (the
// running index: one past the previous point's index).
std::uint64_t read_pt_index(const xml::XmlElement& pt, std::uint64_t next_index);

// The trimmed v text of every point, as written (numbers and dates are not formatted).
std::vector<std::string> read_text_list(const xml::XmlElement& cache, ChartReadBudget& budget);

// The texts of every point with their numbers, NaN where the text is not a number.
ChartNumberTextList read_number_text_list(const xml::XmlElement& cache, ChartReadBudget& budget);

// The numbers of the first numCache, else numLit, at or below `data` (a val, yVal, xVal or
// bubbleSize element); points whose text is not a number are left out. Empty without a cache.
std::vector<double> read_number_list(const xml::XmlElement* data, ChartReadBudget& budget);

}  // namespace qo::drawingml
