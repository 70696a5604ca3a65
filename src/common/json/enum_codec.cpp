/*
 * Reads enum-like JSON values given either as a bare string or as a map with a single key, and
 * turns the name into its index in a list of names. Both readers peek first, take the string path
 * directly, and otherwise buffer the whole map as a node before checking its shape. The first
 * problem met ends the read with an error.
 */
#include "common/json/codec.h"

#include "common/json/codec_engine.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/input.h"

namespace qo::json {

using engine::failure;
using engine::find_name;
using engine::kNotFound;
using engine::BufferedNode;
using engine::take_node;

Result<std::size_t> read_enum(Input& in, const EnumDesc& desc) {
  auto kind = in.peek();
  if (!kind) return std::unexpected(kind.error());
  if (*kind == Kind::String) {
    auto name = in.read_string();
    if (!name) return std::unexpected(name.error());
    const std::size_t index = find_name(desc.names, *name);
    if (index == kNotFound) return std::unexpected(unknown_variant(*name, desc.names));
    return index;
  }
  if (*kind != Kind::Object) return std::unexpected(in.refuse("string or map"));
  // On the buffered road a description may let {"a": {}} stand for {"a": null}; elsewhere the
  // empty object is refused like other non-null content.
  const bool accepts_empty_object = in.road() == Road::Buffered && desc.buffered_accepts_empty_object;
  BufferedNode node;
  if (auto s = take_node(in, node); !s) return std::unexpected(s.error());
  const Entries& entries = node.node->as_object();
  // An empty map and a map with two keys both stop here, so entries[0] below exists.
  if (entries.size() != 1) return std::unexpected(invalid_value(Found::map(), "map with a single key"));
  const Entry& only = entries[0];
  const std::size_t index = find_name(desc.names, only.key);
  if (index == kNotFound) return std::unexpected(unknown_variant(only.key, desc.names));
  const bool empty_object = only.value.is_object() && only.value.as_object().empty();
  if (!only.value.is_null() && !(accepts_empty_object && empty_object))
    return std::unexpected(invalid_type(found_of(only.value), "unit"));
  return index;
}

// self.detail must point to an EnumDesc, since the cast is unchecked. On failure *index keeps its
// old value.
Status read_enum_erased(const TypeCodec& self, Input& in, std::size_t* index) {
  auto result = read_enum(in, *static_cast<const EnumDesc*>(self.detail));
  if (!result) return failure(result);
  *index = *result;
  return ok();
}

Status read_single_key(Input& in, std::span<const std::string_view> kinds, std::size_t* kind,
                       std::string* text) {
  auto next = in.peek();
  if (!next) return failure(next);
  if (*next == Kind::String) {
    auto name = in.read_string();
    if (!name) return failure(name);
    // A known name alone lacks its text, so it gets "invalid type: unit variant, expected newtype
    // variant"; an unknown name gets the list of kinds.
    if (find_name(kinds, *name) != kNotFound)
      return std::unexpected(invalid_type(Found::unit_variant(), "newtype variant"));
    return std::unexpected(unknown_variant(*name, kinds));
  }
  if (*next != Kind::Object) return std::unexpected(in.refuse("string or map"));
  BufferedNode node;
  if (auto s = take_node(in, node); !s) return s;
  const Entries& entries = node.node->as_object();
  if (entries.size() != 1) return std::unexpected(invalid_value(Found::map(), "map with a single key"));
  const std::size_t index = find_name(kinds, entries[0].key);
  if (index == kNotFound) return std::unexpected(unknown_variant(entries[0].key, kinds));
  if (!entries[0].value.is_string())
    return std::unexpected(invalid_type(found_of(entries[0].value), "a string"));
  *kind = index;
  *text = entries[0].value.as_string();
  return ok();
}
}  // namespace qo::json
