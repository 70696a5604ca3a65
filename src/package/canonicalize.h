#pragma once
// Conversion of an ordinary JSON value tree into a canonical value.
#include <expected>

#include "common/json/fwd.h"
#include "package/canonical_value.h"

namespace qo::model {

// Numbers become 64-bit floats, objects Objects in the tree's key order. Fails only on a
// non-finite number.
std::expected<CanonicalValue, CanonicalEncodingError> canonicalize_json_value(
    const qo::json::Value& value);

}  // namespace qo::model
