#pragma once
// The watermark of a header or footer, held as the JSON value it was read from (an object or an
// array) and written back unchanged, until the watermark record itself is modelled.
#include "common/json/value.h"

namespace qo::model {

struct Watermark {
  json::Value json;

  bool operator==(const Watermark&) const = default;
};

}  // namespace qo::model
