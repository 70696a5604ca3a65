#pragma once
// JSON form of the payloads of drawing run items: pictures, shapes and charts by their records'
// codecs.
#include "model/json/drawing/chart_json.h"
#include "model/chart.h"
#include "model/json/pictures_shapes/image_json.h"
#include "model/json/pictures_shapes/shape_json.h"

namespace qo::model {

using drawingml::chart_to_value;
using drawingml::kChartJson;
using drawingml::write_chart_json;

}  // namespace qo::model
