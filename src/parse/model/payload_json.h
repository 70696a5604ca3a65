#pragma once
// JSON form of the picture, shape and chart payloads, held as the JSON value they were read from:
// an object or an array is kept and written back unchanged; any other value is refused as an
// invalid type expecting "struct Image", "struct Shape" or "struct Chart".
#include <string>

#include "common/json/fwd.h"
#include "common/json/value.h"
#include "parse/model/chart.h"
#include "parse/model/image.h"
#include "parse/model/shape.h"

namespace qo::model {

extern const json::Codec<Image> kImageJson;
extern const json::Codec<Shape> kShapeJson;
extern const json::Codec<Chart> kChartJson;

json::Value chart_to_value(const Chart& chart);
void write_chart_json(const Chart& chart, std::string& out);

}  // namespace qo::model
