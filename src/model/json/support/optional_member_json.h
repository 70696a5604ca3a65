#pragma once
// Text-writer twin of insert_optional_member: the entry form of an optional record. Include
// from codec .cpp files only.
#include <optional>
#include <string_view>

#include "common/json/codec.h"
#include "common/json/emit.h"

namespace qo::model {

// Writes `key` and the record into the object the caller has opened, or null when it is absent.
template <class T>
void write_optional_member(json::Emitter& out, std::string_view key, const std::optional<T>& value,
                           const json::Codec<T>& codec) {
  out.key(key);
  if (value)
    json::write_to(out, *value, codec);
  else
    out.null();
}

}  // namespace qo::model
