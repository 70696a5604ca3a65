#pragma once
// JSON form of the payloads of drawing run items: pictures and shapes by their records' codecs,
// and the chart, held as the JSON value it was read from: an object or an array is kept and
// written back unchanged; any other value is refused as an invalid type expecting "struct Chart".
#include <string>

#include "common/json/fwd.h"
#include "common/json/value.h"
#include "parse/model/chart.h"
#include "parse/model/image_json.h"
#include "parse/model/shape_json.h"

namespace qo::model {

extern const json::Codec<Chart> kChartJson;

json::Value chart_to_value(const Chart& chart);
void write_chart_json(const Chart& chart, std::string& out);

}  // namespace qo::model
