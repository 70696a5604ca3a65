#pragma once
// Readers of the header and footer variant lists and of their field widths.
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/build_input/hf_variant_in.h"

namespace qo::build_input {

extern const json::Codec<std::vector<HfVariantIn>> kHfVariantInListJson;
extern const json::Codec<std::vector<HfVariantContentIn>> kHfVariantContentInListJson;

json::Result<std::vector<HfVariantIn>> read_hf_variant_in(const json::Value& value);
json::Result<std::vector<HfVariantContentIn>> read_hf_variant_content_in(const json::Value& value);
json::Result<std::vector<FieldWidthsIn>> read_field_widths_in(const json::Value& value);
json::Result<std::vector<HfFieldWidthContentIn>> read_hf_field_width_content_in(const json::Value& value);

}  // namespace qo::build_input
