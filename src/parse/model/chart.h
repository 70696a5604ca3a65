#pragma once
// A chart (the payload of a "chart" run item and of the package's chart entries), held as the JSON
// value it was read from (an object or an array) and written back unchanged, until the chart
// record itself is modelled.
#include "common/json/value.h"

namespace qo::model {

struct Chart {
  json::Value json;

  bool operator==(const Chart&) const = default;
};

}  // namespace qo::model
