#pragma once
// Readers of a block's enclosing content controls (outermost first), from the value tree and
// from the buffered content a block union has set aside; both use one field table.
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "layout/build_input/sdt_group_in.h"

namespace qo::build_input {

extern const json::Codec<std::vector<SdtGroupIn>> kSdtGroupInListJson;

json::Result<std::vector<SdtGroupIn>> read_sdt_group_in(const json::Value& value);
json::Result<std::vector<SdtGroupIn>> read_sdt_group_in_from_content(const json::Content& content);

}  // namespace qo::build_input
