#pragma once
// JSON form of the payloads of drawing run items: pictures, shapes and charts by their records'
// codecs.
#include "drawingml/chart_json.h"
#include "parse/model/chart.h"
#include "parse/model/image_json.h"
#include "parse/model/shape_json.h"

namespace qo::model {

using drawingml::chart_to_value;
using drawingml::kChartJson;
using drawingml::write_chart_json;

}  // namespace qo::model
