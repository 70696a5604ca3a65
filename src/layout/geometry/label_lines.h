#pragma once
// Data-label text composed from views of its spans. A label joins the series name, a category
// name, the value and other parts with a separator; any of them may be long or hold many line
// feeds, yet a label shows at most 120 characters of each of its lines. The texts are indexed
// once per chart (their line feeds and blank lines), so a label costs a constant per span plus
// the lines and characters it emits.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "layout/geometry/chart_items.h"
#include "layout/geometry/chart_number_format.h"
#include "layout/geometry/chart_series.h"

namespace qo::drawingml {

// One span of a text between line feeds: its byte range, and the range from its first
// character that is not white space to the end of its last one (empty when it is blank).
struct TextSegment {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t first_solid = 0;
  std::size_t solid_end = 0;

  bool blank() const { return first_solid >= solid_end; }
};

struct TextLineIndex {
  std::uint64_t line_feeds = 0;
  TextSegment first;
  TextSegment last;
  // Segments between the first and the last line feed that are not blank, with their number.
  std::vector<std::pair<std::uint64_t, TextSegment>> solid_middle;
};

TextLineIndex index_text_lines(std::string_view text);

struct TextKeyHash {
  std::size_t operator()(const std::pair<const char*, std::size_t>& key) const {
    return std::hash<const void*>()(key.first) ^ (key.second * 0x9E3779B97F4A7C15ULL);
  }
};

// Per chart: each distinct format code parsed once, each long text indexed once. Keys are the
// borrowed texts' addresses and lengths, which stay put for the whole call.
struct ChartLabelCache {
  using Key = std::pair<const char*, std::size_t>;
  std::unordered_map<Key, ParsedNumberFormat, TextKeyHash> formats;
  std::unordered_map<Key, TextLineIndex, TextKeyHash> texts;
  std::unordered_map<Key, CategoryLabelIndex, TextKeyHash> category_names;

  const ParsedNumberFormat& format(std::string_view code);
  // The index of a text; short texts, and texts that do not outlive the label, are indexed into
  // `scratch` each time instead of kept.
  const TextLineIndex& lines(std::string_view text, bool borrowed, TextLineIndex& scratch);
  // The category names of a plot group's series, indexed once.
  const CategoryLabelIndex& names(std::span<const SeriesView> series);
};

// A span of a label; `borrowed` when it lives as long as the chart's view (the series name, a
// category name, the separator, a format's literal text), not just for one label.
struct LabelSpan {
  std::string_view text;
  bool borrowed = false;
};

// The lines of the concatenated spans, each trimmed of white space and cut to its first 120
// characters; `line` is called for every line that is not empty, with its number, in order,
// and ends the walk by giving false.
std::uint64_t count_label_lines(ChartLabelCache& cache, const std::vector<LabelSpan>& spans);
void for_each_label_line(ChartLabelCache& cache, const std::vector<LabelSpan>& spans,
                         const std::function<bool(std::uint64_t, std::string_view)>& line);

}  // namespace qo::drawingml
