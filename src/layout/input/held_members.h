#pragma once
// Bodies of the block and run kinds whose records are not read yet: the members of the tagged
// object other than its tag, kept as a JSON value tree and written back under the same kind.
#include "common/json/fwd.h"
#include "common/json/value.h"

namespace qo::layout {

// Flatten this codec into a variant body's record: it takes every member the record's other
// fields do not, and writes them back into the enclosing object.
extern const json::Codec<json::Value> kHeldMembersJson;

}  // namespace qo::layout
