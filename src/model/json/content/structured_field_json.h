#pragma once
// JSON form of the structure of fields: a part's inline nodes and blocks, and the field tree.
#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/structured_field.h"

namespace qo::model {

extern const json::Codec<StructuredFieldContent> kStructuredFieldContentJson;
extern const json::Codec<StructuredFieldTree> kStructuredFieldTreeJson;

}  // namespace qo::model
