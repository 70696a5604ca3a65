#pragma once
// Chart fragments: the build input's chart turned into the view the chart geometry lays out, one
// metadata record (identity, document range, content controls, an accessible label) shared by
// the chart's primitives, and the geometry's drawing items turned into primitives.
#include <optional>
#include <string>
#include <vector>

#include "layout/build_input/chart_block_in.h"
#include "layout/build_input/fragment_in.h"
#include "layout/display_list/builder/page_context.h"
#include "layout/geometry/chart_view.h"

namespace qo::display_builder {

// One series of the chart view with the point records its `record.points` borrows.
struct ChartSeriesDescription {
  drawingml::ChartSeriesRecord record;
  std::vector<drawingml::ChartPointRecord> points;
};

// The series records, points and axes a chart view borrows, built from one chart of the build
// input, which must outlive it. It borrows from itself, so it stays where it was made.
class ChartDescription {
 public:
  explicit ChartDescription(const build_input::ChartIn& chart);
  ChartDescription(const ChartDescription&) = delete;
  ChartDescription& operator=(const ChartDescription&) = delete;

  const drawingml::ChartView& view() const { return view_; }
  // The chart's own series and each plot group's series, in order.
  const std::vector<ChartSeriesDescription>& top_level_series() const { return series_; }
  const std::vector<std::vector<ChartSeriesDescription>>& group_series() const { return group_series_; }

 private:
  std::vector<ChartSeriesDescription> series_;
  std::vector<drawingml::ChartSeriesRecord> series_records_;
  std::vector<std::vector<ChartSeriesDescription>> group_series_;
  std::vector<std::vector<drawingml::ChartSeriesRecord>> group_series_records_;
  std::vector<drawingml::ChartPlotGroupRecord> groups_;
  std::vector<drawingml::ChartAxisRecord> axes_;
  drawingml::ChartView view_;
};

// Paints the chart of the block in the fragment's box (the block's width or height where the
// fragment's is not above 0), then stamps the block's content controls on what it appended.
void paintChart(Primitives& primitives, const build_input::ChartFragmentIn& fragment,
                const build_input::ChartBlockIn& block);

// One series of the view: its points with their marker overrides and no labels of their own, its
// marker override and its own data labels.
ChartSeriesDescription chartSeriesPoints(const build_input::ChartSeriesIn& series);

// `over`'s settings over `base`'s: none when both are absent or the merged `delete` is set; each
// show flag, text and the text record from `over` when present there, else from `base`.
std::optional<drawingml::ChartDataLabelsView> mergeDataLabels(const std::optional<build_input::ChartDataLabelsIn>& base,
                                                              const std::optional<build_input::ChartDataLabelsIn>& over);

// "{title}, {type} chart, {N} series, {M} categories".
std::string chartAccessibleLabel(const build_input::ChartIn& chart);

// Appends the one primitive of a drawing item: rects, texts and paths carry a copy of the chart's
// metadata, lines an empty record.
void emitChartItems(Primitives& primitives, const display::Metadata& metadata, drawingml::ChartItem item);

}  // namespace qo::display_builder
