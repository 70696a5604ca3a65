#pragma once
// Model JSON of what a drawing reader returned, for comparing against the expected text.
#include <optional>
#include <string>

#include "common/json/codec.h"

namespace qo::reader::testing {

// The compact JSON of the record, or "none" when the reader gave nothing.
template <class T>
std::string json_or_none(const std::optional<T>& record, const json::Codec<T>& codec) {
  return record ? json::write_text(*record, codec) : std::string("none");
}

}  // namespace qo::reader::testing
