#include "layout/build_input/page_borders_in_json.h"

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "layout/display_list/codec_fields.h"

namespace qo::build_input {

namespace {

using display::kOptionalF64;
using display::kOptionalString;
using display::kOptionalValue;
using display::optional_field;

constexpr json::FieldDesc kPageBorderSpecInFields[] = {
    optional_field<&PageBorderSpecIn::style>("style", kOptionalString),
    optional_field<&PageBorderSpecIn::color>("color", kOptionalValue),
    optional_field<&PageBorderSpecIn::size>("size", kOptionalF64),
    optional_field<&PageBorderSpecIn::space>("space", kOptionalF64),
};
constexpr json::RecordDesc kPageBorderSpecInDesc{"struct PageBorderSpecIn", kPageBorderSpecInFields};
constinit const json::Codec<PageBorderSpecIn> kPageBorderSpecInJson =
    json::record_codec<PageBorderSpecIn>(kPageBorderSpecInDesc);
constinit const json::Codec<std::optional<PageBorderSpecIn>> kOptionalPageBorderSpecInJson =
    json::optional_of(kPageBorderSpecInJson);

constexpr json::FieldDesc kPageBordersInFields[] = {
    optional_field<&PageBordersIn::top>("top", kOptionalPageBorderSpecInJson),
    optional_field<&PageBordersIn::right>("right", kOptionalPageBorderSpecInJson),
    optional_field<&PageBordersIn::bottom>("bottom", kOptionalPageBorderSpecInJson),
    optional_field<&PageBordersIn::left>("left", kOptionalPageBorderSpecInJson),
    optional_field<&PageBordersIn::display>("display", kOptionalString),
    optional_field<&PageBordersIn::offset_from>("offsetFrom", kOptionalString),
    optional_field<&PageBordersIn::z_order>("zOrder", kOptionalString),
};
constexpr json::RecordDesc kPageBordersInDesc{"struct PageBordersIn", kPageBordersInFields};
constinit const json::Codec<PageBordersIn> kPageBordersInJson = json::record_codec<PageBordersIn>(kPageBordersInDesc);

}  // namespace

constinit const json::Codec<std::optional<PageBordersIn>> kOptionalPageBordersInJson =
    json::optional_of(kPageBordersInJson);

json::Result<std::optional<PageBordersIn>> read_page_borders_in(const json::Value& value) {
  return json::read_value(value, kOptionalPageBordersInJson);
}

json::Result<std::optional<PageBorderSpecIn>> read_page_border_spec_in(const json::Value& value) {
  return json::read_value(value, kOptionalPageBorderSpecInJson);
}

}  // namespace qo::build_input
