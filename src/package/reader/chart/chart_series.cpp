/*
 * Reads the ser children of a plot group one per call, with a cursor that keeps the place in the
 * child list, the next ordinal and the calls still allowed. For each series the source elements
 * are located first; then points, cached data, bubble sizes and data labels are read against the
 * shared budget, so what is read earlier has first claim on the values left. Colours fall back
 * from a written solid fill to the default palette. The ordinal drives that fallback and is
 * separate from the idx and order values written in the part.
 */
#include "package/reader/chart/chart_series.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "package/reader/chart/chart_data_cache.h"
#include "package/reader/chart/chart_elements.h"
#include "package/reader/chart/chart_numbers.h"
#include "package/reader/chart/chart_series_colors.h"
#include "package/reader/chart/chart_text.h"
#include "package/reader/chart/chart_text_properties.h"
#include "package/reader/chart/data_labels.h"
#include "xml/xml_names.h"

namespace qo::drawingml {
namespace {

// A series never holds more data points than one list may.
constexpr std::size_t kMaxPointVisits = 100000;

// The direct children of a ser that the reader looks at, each the first of its name.
struct SeriesSources {
  // Also stands in for the categories, and for their formula, when the series has no cat child.
  const xml::XmlElement* x_values = nullptr;
  const xml::XmlElement* categories = nullptr;
  const xml::XmlElement* values = nullptr;  // val, else yVal
  const xml::XmlElement* marker = nullptr;
};

// The pointers stay null for absent children and refer into the XML tree, so they are valid only
// as long as the tree is.
SeriesSources sources_of(const xml::XmlElement& series) {
  SeriesSources sources;
  sources.x_values = xml::find_child_by_local_name(series, "xVal");
  sources.categories = xml::find_child_by_local_name(series, "cat");
  sources.values = xml::find_child_by_local_name(series, "val");
  if (sources.values == nullptr) sources.values = xml::find_child_by_local_name(series, "yVal");
  sources.marker = xml::find_child_by_local_name(series, "marker");
  return sources;
}

// The order of the names decides, not the order in the document: a later name is tried only when
// no descendant has an earlier one. With numCache and numLit, a numCache wins even if a numLit
// comes before it.
const xml::XmlElement* first_descendant_of(const xml::XmlElement* element,
                                           std::initializer_list<std::string_view> names) {
  if (element == nullptr) return nullptr;
  for (const std::string_view name : names) {
    if (const xml::XmlElement* found = find_descendant_by_local_name(*element, name)) return found;
  }
  return nullptr;
}

// A marker element that yields no symbol, size or colour counts as no marker, so a result has at
// least one of them set.
std::optional<ChartMarker> read_marker(const xml::XmlElement* marker, const ChartColorReader& colors) {
  if (marker == nullptr) return std::nullopt;
  ChartMarker result;
  if (const xml::XmlElement* symbol = xml::find_child_by_local_name(*marker, "symbol")) {
    if (const auto value = val_attribute(*symbol)) result.symbol = std::string(*value);
  }
  if (const xml::XmlElement* size = xml::find_child_by_local_name(*marker, "size")) {
    result.size = parse_numeric_value(val_attribute(*size));
  }
  if (const xml::XmlElement* shape = xml::find_child_by_local_name(*marker, "spPr")) {
    if (const xml::XmlElement* fill = find_descendant_by_local_name(*shape, "solidFill")) {
      result.color = colors(fill->children);
    }
  }
  if (!result.symbol && !result.size && !result.color) return std::nullopt;
  return result;
}

// The conversion to double loses nothing, since a double holds every 32-bit unsigned integer
// exactly.
std::optional<double> u32_child(const xml::XmlElement& parent, std::string_view name) {
  const xml::XmlElement* child = xml::find_child_by_local_name(parent, name);
  if (child == nullptr) return std::nullopt;
  const auto value = parse_u32_text(val_attribute(*child));
  if (!value) return std::nullopt;
  return *value;
}

std::optional<std::vector<ChartPoint>> read_points(const xml::XmlElement& series,
                                                   const PointColorContext& context,
                                                   ChartReadBudget& budget,
                                                   const ChartColorReader& colors) {
  if (budget.values_remaining == 0) return std::nullopt;
  // The smaller limit applies: with 150000 values left in the part, one series may still visit
  // only 100000 points.
  const std::size_t allowed = std::min(budget.values_remaining, kMaxPointVisits);
  std::vector<ChartPoint> points;
  std::size_t visits = 0;
  for (const xml::XmlNode& node : series.children) {
    // Only dPt elements raise the count, inside read_chart_point; other children of the series are
    // passed over free of charge.
    if (visits == allowed) break;
    const xml::XmlElement* child = node.as_element();
    if (child == nullptr || xml::local_name(child->name) != "dPt") continue;
    if (auto point = read_chart_point(*child, visits, context, colors)) points.push_back(std::move(*point));
  }
  // Visits are charged, not stored points, so a dPt rejected for its idx still costs one value.
  // The loop stops at the allowed number, so the charge never exceeds what was left.
  budget.take_values(visits);
  if (points.empty()) return std::nullopt;
  return points;
}

// The cache of text categories: a multi-level cache is read through its first level.
const xml::XmlElement* text_category_cache(const xml::XmlElement& categories) {
  // Text caches are preferred over numeric ones, and caches over literals. A multi-level cache
  // without a lvl child gives null, which leaves the series without categories.
  const xml::XmlElement* cache =
      first_descendant_of(&categories, {"strCache", "multiLvlStrCache", "numCache", "strLit", "numLit"});
  if (cache != nullptr && xml::local_name(cache->name) == "multiLvlStrCache") {
    return xml::find_child_by_local_name(*cache, "lvl");
  }
  return cache;
}

// Categories, values and x values, charged in that order.
void read_data(const SeriesSources& sources, ChartSeries& series, ChartReadBudget& budget) {
  // Set when the x values double as categories. One pass over the cache then supplies both the
  // texts and the numbers, and the flag prevents a second read that would charge the budget again.
  bool x_values_from_categories = false;
  if (sources.x_values != nullptr && sources.categories == nullptr) {
    x_values_from_categories = true;
    if (const xml::XmlElement* cache = first_descendant_of(sources.x_values, {"numCache", "numLit"})) {
      auto [texts, numbers] = read_number_text_list(*cache, budget);
      series.categories = std::move(texts);
      if (!numbers.empty()) series.x_values = std::move(numbers);
    }
  } else if (sources.categories != nullptr) {
    if (const xml::XmlElement* cache = text_category_cache(*sources.categories)) {
      series.categories = read_text_list(*cache, budget);
    }
  }
  series.values = read_number_list(sources.values, budget);
  if (!x_values_from_categories) {
    // Reached with a null source when the series has neither x values nor categories. An empty
    // list leaves the field unset instead of storing an empty one.
    auto numbers = read_number_list(sources.x_values, budget);
    if (!numbers.empty()) series.x_values = std::move(numbers);
  }
}

// The number format comes from the same kind of numeric source as the values; a missing or empty
// formatCode leaves it unset.
std::optional<std::string> value_format_of(const xml::XmlElement* values) {
  const xml::XmlElement* cache = first_descendant_of(values, {"numCache", "numLit"});
  if (cache == nullptr) return std::nullopt;
  const xml::XmlElement* format = xml::find_child_by_local_name(*cache, "formatCode");
  if (format == nullptr) return std::nullopt;
  std::string text = whole_text(*format);
  if (text.empty()) return std::nullopt;
  return text;
}

std::optional<bool> smooth_of(const xml::XmlElement& series) {
  const xml::XmlElement* smooth = xml::find_child_by_local_name(series, "smooth");
  if (smooth != nullptr && val_attribute(*smooth) == "1") return true;
  return std::nullopt;
}

const xml::XmlElement* next_series_element(SeriesCursor& cursor) {
  while (cursor.next_child < cursor.group_children.size()) {
    // The position moves on before the child is tested, so the next call resumes just after the
    // ser returned here.
    const xml::XmlElement* child = cursor.group_children[cursor.next_child++].as_element();
    if (child != nullptr && xml::local_name(child->name) == "ser") return child;
  }
  return nullptr;
}

ChartSeries read_series_element(const xml::XmlElement& element, std::size_t ordinal,
                                const SeriesCursor& cursor) {
  // The cursor is const here, but its budget member is a reference, so charges still reach the
  // budget shared by the whole part.
  ChartReadBudget& budget = cursor.budget;
  const SeriesSources sources = sources_of(element);
  ChartSeries series;
  series.marker = read_marker(sources.marker, cursor.colors);
  // Kept as a local because the point colour context below holds a reference to it. It is also
  // tested again for the series colour.
  const std::optional<std::string> own_fill = solid_fill_color_of(element, cursor.colors);

  const PointColorContext point_colors{own_fill, cursor.vary_colors, ordinal};
  // Points are read before the data, so they claim their share of the value budget first. Moving
  // this call would change which content is cut in a part that reaches the limit.
  series.points = read_points(element, point_colors, budget, cursor.colors);
  read_data(sources, series, budget);

  series.name = read_chart_text(xml::find_child_by_local_name(element, "tx"));
  // Without a fill of its own, the series with ordinal 9 takes palette entry 9 modulo 8, which is
  // entry 1, #ED7D31.
  series.color = own_fill ? *own_fill : default_series_color(ordinal);
  series.index = u32_child(element, "idx");
  series.order = u32_child(element, "order");
  // Follows the same fallback as the categories themselves: the x values supply the formula when
  // there is no cat child.
  series.category_formula =
      read_formula_text(sources.categories ? sources.categories : sources.x_values);
  series.value_formula = read_formula_text(sources.values);
  series.value_format = value_format_of(sources.values);
  if (!cursor.axis_ids.empty()) series.axis_ids = cursor.axis_ids;
  series.grouping = cursor.grouping;
  series.smooth = smooth_of(element);
  if (const xml::XmlElement* bubbles = xml::find_child_by_local_name(element, "bubbleSize")) {
    auto sizes = read_number_list(bubbles, budget);
    if (!sizes.empty()) series.bubble_sizes = std::move(sizes);
  }
  series.data_labels = read_data_label_set(xml::find_child_by_local_name(element, "dLbls"), budget, cursor.colors);
  series.line = read_chart_line(xml::find_child_by_local_name(element, "spPr"), cursor.colors);
  return series;
}

}  // namespace

std::optional<ChartSeries> read_chart_series(SeriesCursor& cursor) {
  if (cursor.series_limit == 0) return std::nullopt;
  // Spent before the search, so a call that finds no further ser also uses one. The limit bounds
  // the calls made with this cursor.
  --cursor.series_limit;
  const xml::XmlElement* element = next_series_element(cursor);
  if (element == nullptr) return std::nullopt;
  // The ordinal advances only when a ser was found, so it counts series from 0 and ignores the
  // other children between them.
  const std::size_t ordinal = cursor.next_ordinal++;
  return read_series_element(*element, ordinal, cursor);
}

std::optional<ChartPoint> read_chart_point(const xml::XmlElement& point, std::size_t& visits,
                                           const PointColorContext& context,
                                           const ChartColorReader& colors) {
  // Counted before the checks below, so that a run of invalid points still reaches the caller's
  // limit.
  ++visits;
  ChartPoint result;
  // A point without an idx child is kept with no index, whereas one whose idx cannot be parsed is
  // dropped.
  if (const xml::XmlElement* idx = xml::find_child_by_local_name(point, "idx")) {
    const auto index = parse_u32_text(val_attribute(*idx));
    if (!index) return std::nullopt;
    result.index = *index;
  }
  if (const xml::XmlElement* explosion = xml::find_child_by_local_name(point, "explosion")) {
    result.explosion = parse_numeric_value(val_attribute(*explosion));
  }
  // The first match wins: the point's own fill, then the series fill, then the palette by point
  // index if colours vary, then the palette by series ordinal. With varying colours and no fills,
  // index 10 gives entry 2, #A5A5A5. A varying point without an index takes the series colour.
  if (auto own = solid_fill_color_of(point, colors)) {
    result.color = std::move(*own);
  } else if (context.series_fill) {
    result.color = *context.series_fill;
  } else if (context.vary_colors && result.index) {
    result.color = default_series_color(static_cast<std::size_t>(*result.index));
  } else {
    result.color = default_series_color(context.series_ordinal);
  }
  return result;
}

std::optional<std::string> read_formula_text(const xml::XmlElement* element) {
  if (element == nullptr) return std::nullopt;
  const xml::XmlElement* formula = find_descendant_by_local_name(*element, "f");
  if (formula == nullptr) return std::nullopt;
  std::string text = trimmed_whole_text(*formula);
  if (text.empty()) return std::nullopt;
  return text;
}

// Copies instead of moving, because the full series stays in its plot group alongside the summary.
ChartSeries summarize_chart_series(const ChartSeries& series) {
  ChartSeries summary;
  summary.name = series.name;
  summary.color = series.color;
  summary.categories = series.categories;
  summary.values = series.values;
  return summary;
}

}  // namespace qo::drawingml
