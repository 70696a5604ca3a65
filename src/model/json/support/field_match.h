#pragma once
// Key matching against a record's field table, for the matchers that name a key's member index.
#include <cstddef>
#include <span>
#include <string_view>

#include "common/json/codec.h"

namespace qo::model {

// The index of the field whose key equals `key` exactly (case-sensitive, whole key), or the
// field count when none does.
inline std::size_t field_index(std::span<const json::FieldDesc> fields, std::string_view key) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].key == key) return i;
  return fields.size();
}

}  // namespace qo::model
