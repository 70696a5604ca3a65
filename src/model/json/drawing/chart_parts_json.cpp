/*
 * Reads and writes the small chart records as JSON through constant tables: a field table ties
 * keys to members, a record description names that table, and record_codec turns it into an
 * exported codec. Two codecs are written by hand, one for numbers that may be null and one for
 * label runs, whose single key selects the kind. Simple records come first, and the legend, points
 * and labels build on them. Point labels and data labels nest in each other, which works because
 * the header declares both codecs before either table is built.
 */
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
constexpr json::FieldDesc chart_parts_optional_field(
    std::string_view key, const json::Codec<typename json::MemberTraits<decltype(Member)>::Member>& codec) {
  // The final argument lets the field be left off the end of the array form. A table that calls
  // json::field without it keeps the field's place mandatory there, even when the value may be
  // null.
  return json::field<Member>(key, codec, Presence::Optional, OnWrite::OmitIfAbsent, true);
}

// The field tables take codecs by reference, so these are namespace constants rather than
// temporaries built inside each table.
constinit const json::Codec<std::optional<std::string>> kChartPartsOptionalText = json::optional_of(json::kString);
constinit const json::Codec<std::optional<bool>> kOptionalFlag = json::optional_of(json::kBool);
constinit const json::Codec<std::optional<double>> kChartPartsOptionalNumber = json::optional_of(json::kF64);

// ---- a number that may be null: null reads as NaN; a non-finite number writes null
json::Status read_nullable_number(const json::TypeCodec&, json::Input& in, void* dst) {
  // Peeking leaves the value in the input, so whichever branch follows still has to consume it.
  auto kind = in.peek();
  if (!kind) return std::unexpected(kind.error());
  if (*kind == json::Kind::Null) {
    *static_cast<double*>(dst) = std::numeric_limits<double>::quiet_NaN();
    // The null must be consumed here, or the list reader would meet it again as the next element.
    return in.read_null();
  }
  // Passes kF64 as the codec argument, not the codec this function was called through, because the
  // function pointer belongs to kF64. A value that is not a number fails with kF64's own error.
  return json::kF64.read(json::kF64, in, dst);
}
// Relies on kF64 to turn a non-finite number into null. Infinity therefore does not survive a
// round trip: 1.5 and infinity are written as [1.5,null] and read back as 1.5 and NaN.
void write_nullable_number(const json::TypeCodec&, json::Emitter& out, const void* src) {
  json::kF64.write(json::kF64, out, src);
}
json::Value nullable_number_to_value(const json::TypeCodec&, const void* src) {
  return json::kF64.to_value(json::kF64, src);
}
// Reading is the one direction that differs from kF64; writing and the value tree are handed
// straight on to it.
constinit const json::Codec<double> kNullableNumber{
    json::TypeCodec{"f64", &read_nullable_number, &write_nullable_number, &nullable_number_to_value}};

// ---- label run: {"text": S} or {"field": S}
constexpr std::string_view kRunKinds[] = {"text", "field"};

// read_single_key reports which entry of kRunKinds matched and stores the string in run.text. On
// failure the status is returned before run.kind is touched.
json::Status read_label_run(const json::TypeCodec&, json::Input& in, void* dst) {
  auto& run = *static_cast<ChartLabelRun*>(dst);
  std::size_t kind = 0;
  if (auto s = json::read_single_key(in, kRunKinds, &kind, &run.text); !s) return s;
  // The cast needs the enumerators of Kind to follow the order of kRunKinds. For {"field":"X"} the
  // matched position is 1, so the run gets the enumerator whose value is 1.
  run.kind = static_cast<ChartLabelRun::Kind>(kind);
  return json::ok();
}
// The inverse of the cast in read_label_run, shared by both writers so that they agree on the key.
// The kind must be 0 or 1, since it indexes the array directly.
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
// Builds the same one-member object as write_label_run, as a value tree instead of text.
json::Value label_run_to_value(const json::TypeCodec&, const void* src) {
  const auto& run = *static_cast<const ChartLabelRun*>(src);
  json::Object object;
  object.emplace(std::string(run_kind_name(run)), json::Value(run.text));
  return json::Value(std::move(object));
}

// "none" is required, while the two after it may be absent. [true] is therefore a complete array,
// and [false,"FF0000"] adds a colour without a width.
constexpr json::FieldDesc kLineFields[] = {
    json::field<&ChartLine::none>("none", json::kBool),
    chart_parts_optional_field<&ChartLine::color>("color", kChartPartsOptionalText),
    chart_parts_optional_field<&ChartLine::width_emu>("widthEmu", kChartPartsOptionalNumber),
};
// The string is the wording used in messages about malformed input, so editing it changes what
// callers see.
constexpr json::RecordDesc kLineDesc{"struct ChartLine", kLineFields};

// Symbol and size lack the leave-off argument, so the array form needs at least two elements, with
// null for an absent one: [null,5] sets the size alone.
constexpr json::FieldDesc kMarkerFields[] = {
    json::field<&ChartMarker::symbol>("symbol", kChartPartsOptionalText, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ChartMarker::size>("size", kChartPartsOptionalNumber, Presence::Optional, OnWrite::OmitIfAbsent),
    chart_parts_optional_field<&ChartMarker::color>("color", kChartPartsOptionalText),
};
constexpr json::RecordDesc kMarkerDesc{"struct ChartMarker", kMarkerFields};

// Each of these fields may be left off the end, so ["Serif",12] sets font and size and leaves the
// other four absent. Inserting a field in the middle would shift the meaning of existing arrays.
constexpr json::FieldDesc kTextPropertiesFields[] = {
    chart_parts_optional_field<&ChartTextProperties::font>("font", kChartPartsOptionalText),
    chart_parts_optional_field<&ChartTextProperties::size_pt>("sizePt", kChartPartsOptionalNumber),
    chart_parts_optional_field<&ChartTextProperties::bold>("bold", kOptionalFlag),
    chart_parts_optional_field<&ChartTextProperties::italic>("italic", kOptionalFlag),
    chart_parts_optional_field<&ChartTextProperties::color>("color", kChartPartsOptionalText),
    chart_parts_optional_field<&ChartTextProperties::spacing_pt>("spacingPt", kChartPartsOptionalNumber),
};
constexpr json::RecordDesc kTextPropertiesDesc{"struct ChartTextProperties", kTextPropertiesFields};

}  // namespace

// constinit makes the compiler reject a codec that needs run-time initialization, so codecs in
// other source files can refer to this one without depending on initialization order.
constinit const json::Codec<ChartLine> kChartLineJson = json::record_codec<ChartLine>(kLineDesc);
constinit const json::Codec<ChartMarker> kChartMarkerJson = json::record_codec<ChartMarker>(kMarkerDesc);
constinit const json::Codec<ChartTextProperties> kChartTextPropertiesJson =
    json::record_codec<ChartTextProperties>(kTextPropertiesDesc);
constinit const json::Codec<ChartLabelRun> kChartLabelRunJson{
    json::TypeCodec{"string or map", &read_label_run, &write_label_run, &label_run_to_value}};
// The element codec is the nullable one, so a gap keeps its position in the list and later numbers
// do not shift.
constinit const json::Codec<std::vector<double>> kChartNumberListJson = json::list_of(kNullableNumber);

namespace {

// Used by both the legend and the data labels, so their "text" members share one form.
constinit const json::Codec<std::optional<ChartTextProperties>> kOptionalTextProperties =
    json::optional_of(kChartTextPropertiesJson);

// Position may be null but must hold its place, and "visible" is required, so the shortest array
// has two elements, such as [null,true]. Overlay is a plain bool with no empty state, hence
// Defaulted rather than Optional: a missing key leaves it at its default.
constexpr json::FieldDesc kLegendFields[] = {
    json::field<&ChartLegend::position>("position", kChartPartsOptionalText, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ChartLegend::visible>("visible", json::kBool),
    json::field<&ChartLegend::overlay>("overlay", json::kBool, Presence::Defaulted, OnWrite::OmitIfAbsent, true),
    chart_parts_optional_field<&ChartLegend::text>("text", kOptionalTextProperties),
};
constexpr json::RecordDesc kLegendDesc{"struct ChartLegend", kLegendFields};

// Color is required and stands last, so an array needs three elements even for a point with
// neither index nor explosion: [null,null,"FF0000"]. As an object, {"color":"FF0000"} is enough.
constexpr json::FieldDesc kPointFields[] = {
    json::field<&ChartPoint::index>("index", kChartPartsOptionalNumber, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ChartPoint::explosion>("explosion", kChartPartsOptionalNumber, Presence::Optional, OnWrite::OmitIfAbsent),
    json::field<&ChartPoint::color>("color", json::kString),
};
constexpr json::RecordDesc kPointDesc{"struct ChartPoint", kPointFields};

constinit const json::Codec<std::vector<ChartLabelRun>> kRunList = json::list_of(kChartLabelRunJson);
// The optional around the list keeps "no runs given" apart from an empty list of runs.
constinit const json::Codec<std::optional<std::vector<ChartLabelRun>>> kOptionalRuns = json::optional_of(kRunList);

// `labels` holds data labels, which hold point labels again: the two tables refer to each other.
constexpr json::FieldDesc kPointLabelFields[] = {
    chart_parts_optional_field<&ChartPointLabel::index>("index", kChartPartsOptionalNumber),
    chart_parts_optional_field<&ChartPointLabel::text>("text", kChartPartsOptionalText),
    chart_parts_optional_field<&ChartPointLabel::runs>("runs", kOptionalRuns),
    json::field<&ChartPointLabel::labels>("labels", kChartDataLabelsJson),
};
// The "labels" member is required and comes last, so an array needs its four places filled
// although the first three are marked as ones that may be left off.
constexpr json::RecordDesc kPointLabelDesc{"struct ChartPointLabel", kPointLabelFields};

}  // namespace

constinit const json::Codec<ChartLegend> kChartLegendJson = json::record_codec<ChartLegend>(kLegendDesc);
constinit const json::Codec<ChartPoint> kChartPointJson = json::record_codec<ChartPoint>(kPointDesc);
constinit const json::Codec<ChartPointLabel> kChartPointLabelJson =
    json::record_codec<ChartPointLabel>(kPointLabelDesc);

namespace {

constinit const json::Codec<std::vector<ChartPointLabel>> kPointLabelList = json::list_of(kChartPointLabelJson);
// The list of points is optional, and this is what ends the nesting: data labels without "points"
// contain no further point labels.
constinit const json::Codec<std::optional<std::vector<ChartPointLabel>>> kOptionalPointLabels =
    json::optional_of(kPointLabelList);

// The member is called deleted because delete is a C++ keyword; the JSON key has no such limit. No
// field here is required, so an empty object reads as data labels with nothing set.
constexpr json::FieldDesc kDataLabelsFields[] = {
    chart_parts_optional_field<&ChartDataLabels::deleted>("delete", kOptionalFlag),
    chart_parts_optional_field<&ChartDataLabels::show_value>("showValue", kOptionalFlag),
    chart_parts_optional_field<&ChartDataLabels::show_category_name>("showCategoryName", kOptionalFlag),
    chart_parts_optional_field<&ChartDataLabels::show_series_name>("showSeriesName", kOptionalFlag),
    chart_parts_optional_field<&ChartDataLabels::show_percent>("showPercent", kOptionalFlag),
    chart_parts_optional_field<&ChartDataLabels::show_legend_key>("showLegendKey", kOptionalFlag),
    chart_parts_optional_field<&ChartDataLabels::show_bubble_size>("showBubbleSize", kOptionalFlag),
    chart_parts_optional_field<&ChartDataLabels::separator>("separator", kChartPartsOptionalText),
    chart_parts_optional_field<&ChartDataLabels::position>("position", kChartPartsOptionalText),
    chart_parts_optional_field<&ChartDataLabels::number_format>("numberFormat", kChartPartsOptionalText),
    chart_parts_optional_field<&ChartDataLabels::text>("text", kOptionalTextProperties),
    chart_parts_optional_field<&ChartDataLabels::points>("points", kOptionalPointLabels),
};
constexpr json::RecordDesc kDataLabelsDesc{"struct ChartDataLabels", kDataLabelsFields};

}  // namespace

// Closes the cycle: kPointLabelFields already refers to this object through its extern
// declaration.
constinit const json::Codec<ChartDataLabels> kChartDataLabelsJson =
    json::record_codec<ChartDataLabels>(kDataLabelsDesc);

}  // namespace qo::drawingml
