#pragma once
// Helpers shared by the codec engine's files (records, unions, enumerations, containers).
// Not for use outside src/common/json.
#include <cstddef>
#include <span>
#include <string_view>

#include "common/json/codec.h"
#include "common/json/content.h"
#include "common/json/input.h"

namespace qo::json::engine {

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

template <class T>
Status failure(const Result<T>& r) {
  return std::unexpected(r.error());
}

// Reads a record whose "struct ..." text in errors is `expecting` (a variant body names its
// variant).
Status read_record_as(Input& in, const RecordDesc& desc, std::string_view expecting, void* out);
// The members of a record, without braces.
void write_fields(Emitter& out, const RecordDesc& desc, const void* record);
void fields_to_value(const RecordDesc& desc, const void* record, Object& members);

// The next value as buffered content: in place when the input holds it already.
struct BufferedNode {
  const Content* node = nullptr;
  Content owned;
};
Status take_node(Input& in, BufferedNode& out);

std::size_t find_name(std::span<const std::string_view> names, std::string_view name);

}  // namespace qo::json::engine
