#include "model/json/drawing/chart_parts_json.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/input.h"
#include "common/json/value.h"

namespace qo::drawingml {
namespace {

using json::Presence;
using json::OnWrite;

// A key that may be missing or null (absent either way) and is left out when absent.
template <auto Member>
constexpr json::FieldDesc optional_field(
    std::string_view key, const json::Codec<typename json::MemberTraits<decltype(Member)>::Member>& codec) {
  return json::field<Member>(key, codec, Presence::Optional, OnWrite::OmitIfAbsent, true);
}

constinit const json::Codec<std::optional<std::string>> kOptionalText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<bool>> kOptionalFlag = json::optional_of(json::kBool);
constinit const json::Codec<std::optional<double>> kOptionalNumber = json::optional_of(json::kF64);

// ---- a number that may be null: null reads as NaN; a non-finite number writes null
json::Status read_nullable_number(const json::TypeCodec&, json::Input& in, void* dst) {
  auto kind = in.peek();
  if (!kind) return std::unexpected(kind.error());
  if (*kind == json::Kind::Null) {
    *static_cast<double*>(dst) = std::numeric_limits<double>::quiet_NaN();
    return in.read_null();
  }
  return json::kF64.read(json::kF64, in, dst);
}
void write_nullable_number(const json::TypeCodec&, json::Emitter& out, const void* src) {
  json::kF64.write(json::kF64, out, src);
}
json::Value nullable_number_to_value(const json::TypeCodec&, const void* src) {
  return json::kF64.to_value(json::kF64, src);
}
constinit const json::Codec<double> kNullableNumber{
    json::TypeCodec{"f64", &read_nullable_number, &write_nullable_number, &nullable_number_to_value}};

// ---- label run: {"text": S} or {"field": S}
constexpr std::string_view kRunKinds[] = {"text", "field"};

json::Status read_label_run(const json::TypeCodec&, json::Input& in, void* dst) {
  auto& run = *static_cast<ChartLabelRun*>(dst);
  std::size_t kind = 0;
  if (auto s = json::read_single_key(in, kRunKinds, &kind, &run.text); !s) return s;
  run.kind = static_cast<ChartLabelRun::Kind>(kind);
  return json::ok();
}
std::string_view run_kind_name(const ChartLabelRun& run) {
  return kRunKinds[static_cast<std::size_t>(run.kind)];
}
void write_label_run(const json::TypeCodec&, json::Emitter& out, const void* src) {
  const auto& run = *static_cast<const ChartLabelRun*>(src);
  out.begin_object();
  out.key(run_kind_name(run));
  out.string(run.text);
  out.end_object();
}
json::Value label_run_to_value(const json::TypeCodec&, const void* src) {
  const auto& run = *static_cast<const ChartLabelRun*>(src);
  json::Object object;
  object.emplace(std::string(run_kind_name(run)), json::Value(run.text));
  return json::Value(std::move(object));
}

constexpr json::FieldDesc kLineFields[] = {
    json::field<&ChartLine::none>("none", json::kBool),
    optional_field<&ChartLine::color>("color", kOptionalText),
    optional_field<&ChartLine::width_emu>("widthEmu", kOptionalNumber),
};
constexpr json::RecordDesc kLineDesc{"struct ChartLine", kLineFields};

constexpr json::FieldDesc kMarkerFields[] = {
    json::field<&ChartMarker::symbol>("symbol", kOptionalText, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ChartMarker::size>("size", kOptionalNumber, Presence::Optional, OnWrite::OmitIfAbsent),
    optional_field<&ChartMarker::color>("color", kOptionalText),
};
constexpr json::RecordDesc kMarkerDesc{"struct ChartMarker", kMarkerFields};

constexpr json::FieldDesc kTextPropertiesFields[] = {
    optional_field<&ChartTextProperties::font>("font", kOptionalText),
    optional_field<&ChartTextProperties::size_pt>("sizePt", kOptionalNumber),
    optional_field<&ChartTextProperties::bold>("bold", kOptionalFlag),
    optional_field<&ChartTextProperties::italic>("italic", kOptionalFlag),
    optional_field<&ChartTextProperties::color>("color", kOptionalText),
    optional_field<&ChartTextProperties::spacing_pt>("spacingPt", kOptionalNumber),
};
constexpr json::RecordDesc kTextPropertiesDesc{"struct ChartTextProperties", kTextPropertiesFields};

}  // namespace

constinit const json::Codec<ChartLine> kChartLineJson = json::record_codec<ChartLine>(kLineDesc);
constinit const json::Codec<ChartMarker> kChartMarkerJson = json::record_codec<ChartMarker>(kMarkerDesc);
constinit const json::Codec<ChartTextProperties> kChartTextPropertiesJson =
    json::record_codec<ChartTextProperties>(kTextPropertiesDesc);
constinit const json::Codec<ChartLabelRun> kChartLabelRunJson{
    json::TypeCodec{"string or map", &read_label_run, &write_label_run, &label_run_to_value}};
constinit const json::Codec<std::vector<double>> kChartNumberListJson = json::list_of(kNullableNumber);

namespace {

constinit const json::Codec<std::optional<ChartTextProperties>> kOptionalTextProperties =
    json::optional_of(kChartTextPropertiesJson);

constexpr json::FieldDesc kLegendFields[] = {
    json::field<&ChartLegend::position>("position", kOptionalText, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ChartLegend::visible>("visible", json::kBool),
    json::field<&ChartLegend::overlay>("overlay", json::kBool, Presence::Defaulted, OnWrite::OmitIfAbsent, true),
    optional_field<&ChartLegend::text>("text", kOptionalTextProperties),
};
constexpr json::RecordDesc kLegendDesc{"struct ChartLegend", kLegendFields};

constexpr json::FieldDesc kPointFields[] = {
    json::field<&ChartPoint::index>("index", kOptionalNumber, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ChartPoint::explosion>("explosion", kOptionalNumber, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ChartPoint::color>("color", json::kString),
};
constexpr json::RecordDesc kPointDesc{"struct ChartPoint", kPointFields};

constinit const json::Codec<std::vector<ChartLabelRun>> kRunList = json::list_of(kChartLabelRunJson);
constinit const json::Codec<std::optional<std::vector<ChartLabelRun>>> kOptionalRuns = json::optional_of(kRunList);

// `labels` holds data labels, which hold point labels again: the two tables refer to each other.
constexpr json::FieldDesc kPointLabelFields[] = {
    optional_field<&ChartPointLabel::index>("index", kOptionalNumber),
    optional_field<&ChartPointLabel::text>("text", kOptionalText),
    optional_field<&ChartPointLabel::runs>("runs", kOptionalRuns),
    json::field<&ChartPointLabel::labels>("labels", kChartDataLabelsJson),
};
constexpr json::RecordDesc kPointLabelDesc{"struct ChartPointLabel", kPointLabelFields};

}  // namespace

constinit const json::Codec<ChartLegend> kChartLegendJson = json::record_codec<ChartLegend>(kLegendDesc);
constinit const json::Codec<ChartPoint> kChartPointJson = json::record_codec<ChartPoint>(kPointDesc);
constinit const json::Codec<ChartPointLabel> kChartPointLabelJson =
    json::record_codec<ChartPointLabel>(kPointLabelDesc);

namespace {

constinit const json::Codec<std::vector<ChartPointLabel>> kPointLabelList = json::list_of(kChartPointLabelJson);
constinit const json::Codec<std::optional<std::vector<ChartPointLabel>>> kOptionalPointLabels =
    json::optional_of(kPointLabelList);

constexpr json::FieldDesc kDataLabelsFields[] = {
    optional_field<&ChartDataLabels::deleted>("delete", kOptionalFlag),
    optional_field<&ChartDataLabels::show_value>("showValue", kOptionalFlag),
    optional_field<&ChartDataLabels::show_category_name>("showCategoryName", kOptionalFlag),
    optional_field<&ChartDataLabels::show_series_name>("showSeriesName", kOptionalFlag),
    optional_field<&ChartDataLabels::show_percent>("showPercent", kOptionalFlag),
    optional_field<&ChartDataLabels::show_legend_key>("showLegendKey", kOptionalFlag),
    optional_field<&ChartDataLabels::show_bubble_size>("showBubbleSize", kOptionalFlag),
    optional_field<&ChartDataLabels::separator>("separator", kOptionalText),
    optional_field<&ChartDataLabels::position>("position", kOptionalText),
    optional_field<&ChartDataLabels::number_format>("numberFormat", kOptionalText),
    optional_field<&ChartDataLabels::text>("text", kOptionalTextProperties),
    optional_field<&ChartDataLabels::points>("points", kOptionalPointLabels),
};
constexpr json::RecordDesc kDataLabelsDesc{"struct ChartDataLabels", kDataLabelsFields};

}  // namespace

constinit const json::Codec<ChartDataLabels> kChartDataLabelsJson =
    json::record_codec<ChartDataLabels>(kDataLabelsDesc);

}  // namespace qo::drawingml
