#pragma once
// JSON form of a run: {"type":"run","formatting":...,"propertyChanges":[...],"content":[...]}.
#include <vector>

#include "common/json/codec.h"
#include "parse/model/run.h"

namespace qo::model {

extern const json::Codec<Run> kRunJson;
extern const json::Codec<std::vector<Run>> kRunListJson;

}  // namespace qo::model
