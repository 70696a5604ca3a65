#include "layout/build_input/measured_block_in_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/display_list/codec_fields.h"

namespace qo::build_input {

namespace {

using display::required_field;

constexpr json::FieldDesc kMeasuredBlockFields[] = {
    required_field<&MeasuredBlockIn::block>("block", json::kAnyValue),
    required_field<&MeasuredBlockIn::measure>("measure", json::kAnyValue),
};
constexpr json::RecordDesc kMeasuredBlockDesc{"struct MeasuredBlockIn", kMeasuredBlockFields};
constinit const json::Codec<MeasuredBlockIn> kMeasuredBlockInJson =
    json::record_codec<MeasuredBlockIn>(kMeasuredBlockDesc);

}  // namespace

constinit const json::Codec<std::vector<BlockIn>> kBlockInListJson = json::list_of(json::kAnyValue);
constinit const json::Codec<std::vector<MeasureIn>> kMeasureInListJson = json::list_of(json::kAnyValue);
constinit const json::Codec<std::vector<MeasuredBlockIn>> kMeasuredBlockInListJson =
    json::list_of(kMeasuredBlockInJson);

json::Result<BlockIn> read_block_in(const json::Value& value) { return value; }

json::Result<MeasureIn> read_measure_in(const json::Value& value) { return value; }

json::Result<std::vector<MeasuredBlockIn>> read_measured_block_in(const json::Value& value) {
  return json::read_value(value, kMeasuredBlockInListJson);
}

}  // namespace qo::build_input
