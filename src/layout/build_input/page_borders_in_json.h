#pragma once
// Readers of the page borders of the render options; null gives none.
#include <optional>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/build_input/page_borders_in.h"

namespace qo::build_input {

extern const json::Codec<std::optional<PageBordersIn>> kOptionalPageBordersInJson;

json::Result<std::optional<PageBordersIn>> read_page_borders_in(const json::Value& value);
json::Result<std::optional<PageBorderSpecIn>> read_page_border_spec_in(const json::Value& value);

}  // namespace qo::build_input
