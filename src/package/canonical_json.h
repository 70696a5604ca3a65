#pragma once
// The canonical text of a CanonicalValue: no white space, Object members sorted by the bytes of
// their keys, Maps as {"$map":[[key,value],...]} in built order, Binary as
// {"$binary":{"base64":...,"byteLength":N}}, Date as {"$date":...}.
#include <expected>
#include <string>

#include "package/canonical_value.h"

namespace qo::model {

// Appends the text of `value` to `out`. On failure `out` holds a partial text to be discarded.
std::expected<void, CanonicalEncodingError> write_canonical_json(const CanonicalValue& value,
                                                                 std::string& out);

}  // namespace qo::model
