/*
 * Gives charts their JSON form through the opaque codec: an object or array is kept whole, and
 * other kinds are refused as "struct Chart".
 */
#include "parse/model/payload_json.h"

#include "parse/model/codec_helpers.h"

namespace qo::model {

using namespace codecs;

constinit const Codec<Chart> kChartJson = opaque_codec<Chart>("struct Chart");

json::Value chart_to_value(const Chart& chart) { return json::write_value(chart, kChartJson); }

void write_chart_json(const Chart& chart, std::string& out) {
  out += json::write_text(chart, kChartJson);
}

}  // namespace qo::model
