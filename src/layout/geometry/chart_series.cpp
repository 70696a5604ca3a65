/*
 * Answers what plotting code asks about a series for one category index. find_point maps the index
 * to a position and find_point_record to the record there; the value, fill colour and marker
 * lookups build on that record, falling back to the series and, for colours and markers, to a
 * default. Category names and the category count are worked out across several views. Nothing here
 * changes the series, and the returned record pointers and name views refer to its data, so the
 * series must outlive them.
 */
#include "layout/geometry/chart_series.h"

#include <algorithm>
#include <cmath>

#include "common/json/number_text.h"
#include "layout/display_list/color_text.h"

namespace qo::drawingml {
namespace {

constexpr double kTwoPiSeries = 6.283185307179586;

// A point's marker replaces the series marker as a whole. If it has no size, marker_size_px uses
// its default and not the size of the series marker.
const ChartMarkerRecord* series_point_marker(const SeriesView& view, std::uint64_t i) {
  if (const ChartPointRecord* point = find_point_record(view, i); point && point->marker) return &*point->marker;
  return view.series->marker ? &*view.series->marker : nullptr;
}

}  // namespace

// Indexes wrap round after eight colours, so 9 gives the same colour as 1.
std::string_view palette_colour(std::uint64_t index) { return kChartPalette[index % 8]; }

std::optional<std::uint64_t> find_point(const SeriesView& view, std::uint64_t i) {
  if (view.pairs.empty()) return view.has_unindexed ? std::optional<std::uint64_t>(view.first_unindexed) : std::nullopt;
  // The pairs hold a category index and a point position, and must be sorted by index for this
  // search to work.
  const auto found = std::lower_bound(view.pairs.begin(), view.pairs.end(), i,
                                      [](const auto& pair, std::uint64_t index) { return pair.first < index; });
  if (found != view.pairs.end() && found->first == i) {
    // A point without an index answers for any category, and where an indexed point matches too,
    // the lower position wins. With the pair (2, 5) and first_unindexed 3, category 2 gives 3, and
    // so does category 7.
    if (view.has_unindexed && view.first_unindexed < found->second) return view.first_unindexed;
    return found->second;
  }
  if (view.has_unindexed) return view.first_unindexed;
  return std::nullopt;
}

const ChartPointRecord* find_point_record(const SeriesView& view, std::uint64_t i) {
  if (view.pairs.empty() && !view.has_unindexed) return nullptr;
  const std::optional<std::uint64_t> position = find_point(view, i);
  if (!position || *position >= view.series->points.size()) return nullptr;
  return &view.series->points[*position];
}

std::optional<double> series_value_at(const SeriesView& view, std::uint64_t i) {
  if (const ChartPointRecord* point = find_point_record(view, i); point && point->value) {
    // A point value that is not finite means no value, without a look at the series values. Only a
    // point that has no value at all falls through to them.
    if (std::isfinite(*point->value)) return *point->value;
    return std::nullopt;
  }
  if (i < view.series->values.size() && std::isfinite(view.series->values[i])) return view.series->values[i];
  return std::nullopt;
}

std::optional<std::string> chart_colour(std::optional<std::string_view> text) {
  return text ? display::document_color(*text) : std::nullopt;
}

std::string point_fill_colour(const SeriesView& view, std::uint64_t i, std::uint64_t palette_index) {
  if (const ChartPointRecord* point = find_point_record(view, i)) {
    if (auto colour = chart_colour(point->color)) return *std::move(colour);
  }
  return series_colour_or_palette(view.series->color, palette_index);
}

std::string series_colour_or_palette(std::optional<std::string_view> colour, std::uint64_t palette_index) {
  if (auto readable = chart_colour(colour)) return *std::move(readable);
  return std::string(palette_colour(palette_index));
}

double marker_size_px(const SeriesView& view, std::uint64_t i) {
  const ChartMarkerRecord* marker = series_point_marker(view, i);
  const double size = marker && marker->size ? *marker->size : 7.0;
  // A NaN size is clamped to its lower end.
  const double clamped = std::isnan(size) ? 2.0 : std::clamp(size, 2.0, 72.0);
  return clamped * 4.0 / 3.0;
}

std::uint8_t marker_symbol_code(const SeriesView& view, std::uint64_t i, std::uint64_t palette_index) {
  static constexpr std::uint8_t kDefaults[8] = {kMarkerDiamond, kMarkerSquare, kMarkerTriangle, kMarkerX,
                                                kMarkerStar,    kMarkerDot,    kMarkerPlus,     kMarkerDash};
  const ChartMarkerRecord* marker = series_point_marker(view, i);
  std::uint8_t symbol = marker ? marker->symbol : kMarkerAuto;
  // An automatic or absent symbol varies with the palette index, so neighbouring series differ:
  // index 9 takes entry 1, the square.
  if (symbol == kMarkerAuto || symbol == kMarkerAbsent) symbol = kDefaults[palette_index % 8];
  // An explicit "none" has to become 255 because draw_marker draws kMarkerNone as a circle but
  // returns without drawing for 255.
  return symbol == kMarkerNone ? kMarkerAbsent : symbol;
}

SeriesLineStyle series_line_style(const ChartSeriesRecord&) { return {}; }

std::string category_label_text(std::span<const SeriesView> views, std::uint64_t i) {
  for (const SeriesView& view : views) {
    if (view.series->categories.size() > i) return view.series->categories[i];
  }
  std::string number;
  // Twenty characters hold the largest 64-bit number; the second resize trims the text to the end
  // that the writer returns.
  number.resize(20);
  number.resize(static_cast<std::size_t>(json::write_u64_text(number.data(), i + 1) - number.data()));
  return number;
}

CategoryLabelIndex::CategoryLabelIndex(std::span<const SeriesView> views) {
  for (const SeriesView& view : views) {
    // A series no longer than an earlier one can never be the first to reach an index, so it is
    // left out: lengths 3, 5, 4, 8 keep 3, 5 and 8. Testing for empty first avoids calling back()
    // on an empty list.
    if (longer_.empty() ? !view.series->categories.empty()
                        : view.series->categories.size() > longer_.back()->categories.size()) {
      longer_.push_back(view.series);
    }
  }
}

std::optional<std::string_view> CategoryLabelIndex::find(std::uint64_t i) const {
  // The first series longer than i; the lengths ascend, so it is found by binary search.
  const auto found = std::upper_bound(longer_.begin(), longer_.end(), i, [](std::uint64_t index, const auto* series) {
    return index < series->categories.size();
  });
  if (found == longer_.end()) return std::nullopt;
  return std::string_view((*found)->categories[i]);
}

std::string CategoryLabelIndex::text(std::uint64_t i) const {
  if (const std::optional<std::string_view> name = find(i)) return std::string(*name);
  std::string number;
  number.resize(20);
  number.resize(static_cast<std::size_t>(json::write_u64_text(number.data(), i + 1) - number.data()));
  return number;
}

std::vector<ChartPathCommand> regular_polygon_path(double cx, double cy, double radius, std::uint64_t corners,
                                                   double start_angle) {
  std::vector<ChartPathCommand> path;
  path.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(corners, 4096)) + 1);
  // The first corner is not repeated, since Close joins the last one to it. With zero corners the
  // loop and its division are skipped, leaving a lone Close.
  for (std::uint64_t j = 0; j < corners; ++j) {
    const double angle = static_cast<double>(j) * kTwoPiSeries / static_cast<double>(corners) + start_angle;
    const double px = cx + radius * std::cos(angle);
    const double py = cy + radius * std::sin(angle);
    if (j == 0) {
      path.emplace_back(geometry_path::Move{px, py});
    } else {
      path.emplace_back(geometry_path::Line{px, py});
    }
  }
  path.emplace_back(geometry_path::Close{});
  return path;
}

std::uint64_t category_count(std::span<const SeriesView> views) {
  std::uint64_t n = 0;
  for (const SeriesView& view : views) {
    const ChartSeriesRecord& s = *view.series;
    // The longest list decides, so values without names still count: 3 names and 5 values give 5,
    // and category_label_text then labels the last two 4 and 5.
    n = std::max({n, std::uint64_t{s.categories.size()}, std::uint64_t{s.values.size()},
                  std::uint64_t{s.x_values.size()}, std::uint64_t{s.bubble_sizes.size()}});
  }
  return n;
}

}  // namespace qo::drawingml
