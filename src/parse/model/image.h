#pragma once
// The picture payload of a "drawing" run item, held as the JSON value it was read from (an object or
// an array) and written back unchanged, until the picture record itself is modelled.
#include "common/json/value.h"

namespace qo::model {

struct Image {
  json::Value json;

  bool operator==(const Image&) const = default;
};

}  // namespace qo::model
