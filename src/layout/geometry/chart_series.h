#pragma once
// What a plot routine asks of a series: the point of a category, the value there, colours,
// markers and category names.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "layout/geometry/chart_view.h"

namespace qo::drawingml {

inline constexpr std::string_view kChartPalette[8] = {"#4472C4", "#ED7D31", "#A5A5A5", "#FFC000",
                                                      "#5B9BD5", "#70AD47", "#264478", "#9E480E"};

// Marker symbol codes.
inline constexpr std::uint8_t kMarkerAuto = 0;
inline constexpr std::uint8_t kMarkerNone = 1;
inline constexpr std::uint8_t kMarkerCircle = 2;
inline constexpr std::uint8_t kMarkerDash = 3;
inline constexpr std::uint8_t kMarkerDiamond = 4;
inline constexpr std::uint8_t kMarkerDot = 5;
inline constexpr std::uint8_t kMarkerPlus = 6;
inline constexpr std::uint8_t kMarkerSquare = 7;
inline constexpr std::uint8_t kMarkerStar = 8;
inline constexpr std::uint8_t kMarkerTriangle = 9;
inline constexpr std::uint8_t kMarkerX = 10;
inline constexpr std::uint8_t kMarkerAbsent = 255;

std::string_view palette_colour(std::uint64_t index);

// Position of the point of category `i` in the series' points, or none.
std::optional<std::uint64_t> find_point(const SeriesView& view, std::uint64_t i);
const ChartPointRecord* find_point_record(const SeriesView& view, std::uint64_t i);
std::optional<double> series_value_at(const SeriesView& view, std::uint64_t i);
// A colour of the chart's data as the display list reads it ("4472C4" gains its "#", highlight
// names their colours); none when absent, empty, "auto" or unreadable, for which the caller
// takes the colour it would have had without it.
std::optional<std::string> chart_colour(std::optional<std::string_view> text);
// The point's own colour, else the series colour, else the palette's.
std::string point_fill_colour(const SeriesView& view, std::uint64_t i, std::uint64_t palette_index);
std::string series_colour_or_palette(std::optional<std::string_view> colour, std::uint64_t palette_index);
double marker_size_px(const SeriesView& view, std::uint64_t i);
std::uint8_t marker_symbol_code(const SeriesView& view, std::uint64_t i, std::uint64_t palette_index);

struct SeriesLineStyle {
  bool visible = true;
  double width = 2;
};
SeriesLineStyle series_line_style(const ChartSeriesRecord& series);

// The category name of index i: the first series whose categories reach i names it, else the
// number i + 1.
std::string category_label_text(std::span<const SeriesView> views, std::uint64_t i);

// The same answer found by binary search over the series whose categories list is longer than
// every earlier one, so that naming many categories does not rescan the series for each.
class CategoryLabelIndex {
 public:
  explicit CategoryLabelIndex(std::span<const SeriesView> views);
  // The name of category i, or none when it is the number i + 1.
  std::optional<std::string_view> find(std::uint64_t i) const;
  std::string text(std::uint64_t i) const;

 private:
  std::vector<const ChartSeriesRecord*> longer_;  // categories lengths strictly ascending
};

std::vector<ChartPathCommand> regular_polygon_path(double cx, double cy, double radius, std::uint64_t corners,
                                                   double start_angle);

// The largest length of the categories, values, x values and bubble sizes of any series.
std::uint64_t category_count(std::span<const SeriesView> views);

}  // namespace qo::drawingml
