#pragma once
// JSON form of a run: {"type":"run","formatting":...,"propertyChanges":[...],"content":[...]}.
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/run.h"

namespace qo::model {

extern const json::Codec<Run> kRunJson;
extern const json::Codec<std::vector<Run>> kRunListJson;

}  // namespace qo::model
