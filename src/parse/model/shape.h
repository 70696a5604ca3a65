#pragma once
// The shape payload of a "shape" run item, held as the JSON value it was read from (an object or
// an array) and written back unchanged, until the shape record itself is modelled.
#include "common/json/value.h"

namespace qo::model {

struct Shape {
  json::Value json;

  bool operator==(const Shape&) const = default;
};

}  // namespace qo::model
