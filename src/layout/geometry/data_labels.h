#pragma once
// Data labels: the text next to a data point (value, category, series name, percent, bubble
// size or a custom text) with an optional legend key.
#include <cstdint>

#include "layout/geometry/chart_view.h"

namespace qo::drawingml {

void draw_data_label(ChartItemSink& sink, const PlotGroupView& view, const SeriesView& series,
                     std::uint64_t series_index, std::uint64_t i, double x, double y, double width, double total,
                     bool centered);

// Anchors the label beside a point drawn with a marker of `marker_size` (0 without a marker).
void place_point_label(ChartItemSink& sink, const PlotGroupView& view, const SeriesView& series,
                       std::uint64_t series_index, std::uint64_t i, double px, double py, double marker_size,
                       double total);

// True when the settings show at least one part of a label (the legend key alone shows none).
bool shows_any_part(const ChartDataLabelsView* settings);

// True when the point of category i carries a custom label text.
bool has_custom_label(const SeriesView& series, std::uint64_t i);

// The settings that decide the label of category i: the point's own, else the series'.
const ChartDataLabelsView* effective_label_settings(const SeriesView& series, std::uint64_t i);

}  // namespace qo::drawingml
