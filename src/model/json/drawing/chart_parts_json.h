#pragma once
// JSON form of the small chart records. Each reads from an object or from the array of its
// values in declaration order; trailing fields with a default may be left off that array.
#include <vector>

#include "common/json/fwd.h"
#include "model/drawing/chart_parts.h"

namespace qo::drawingml {

extern const json::Codec<ChartLine> kChartLineJson;
extern const json::Codec<ChartMarker> kChartMarkerJson;
extern const json::Codec<ChartTextProperties> kChartTextPropertiesJson;
extern const json::Codec<ChartLegend> kChartLegendJson;
extern const json::Codec<ChartPoint> kChartPointJson;
extern const json::Codec<ChartLabelRun> kChartLabelRunJson;
extern const json::Codec<ChartDataLabels> kChartDataLabelsJson;
extern const json::Codec<ChartPointLabel> kChartPointLabelJson;
// A list of numbers in which null stands for a missing value (read as NaN, written as null).
extern const json::Codec<std::vector<double>> kChartNumberListJson;

}  // namespace qo::drawingml
