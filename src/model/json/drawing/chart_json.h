#pragma once
// JSON form of a chart and of its series, axes and plot groups. Each record reads from buffered
// content as an object or as the array of its values in declaration order.
#include <span>
#include <string>

#include "common/json/fwd.h"
#include "common/json/error.h"
#include "common/json/value.h"
#include "model/drawing/chart.h"

namespace qo::drawingml {

extern const json::Codec<ChartSeries> kChartSeriesJson;
extern const json::Codec<ChartAxis> kChartAxisJson;
extern const json::Codec<ChartAxes> kChartAxesJson;
extern const json::Codec<ChartPlotGroup> kChartPlotGroupJson;
extern const json::Codec<Chart> kChartJson;

json::Result<Chart> read_chart_from_content(const json::Content& content);
json::Value chart_to_value(const Chart& chart);
// Appends the chart as one compact JSON object.
void write_chart_json(const Chart& chart, std::string& out);
// Inserts "chartEntries": one [path, chart] pair per table entry, in table order.
void chart_entries_to_value(json::Object& root, std::span<const ChartEntry> entries);

}  // namespace qo::drawingml
