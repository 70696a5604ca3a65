#pragma once
// Helpers shared by the codec engine's files (records, unions, enumerations, containers).
// Not for use outside src/common/json.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "common/json/codec.h"
#include "common/json/content.h"
#include "common/json/input.h"
#include "common/json/text_reader.h"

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
  Arena arena;  // holds the payload of `owned` read from text; declared first to outlive it
  Content owned;
};
Status take_node(Input& in, BufferedNode& out);

std::size_t find_name(std::span<const std::string_view> names, std::string_view name);

// ---- direct roads: once a reader knows its road it calls the text reader or walks the
// buffered nodes itself instead of going through Input for every token.

inline TextReader& text_reader(Input& in) { return static_cast<TextInput&>(in).reader(); }

// The kind of the next value when it starts right at the reader's offset (no white space
// before it) and its first byte shows the kind; nullopt means peek() must decide.
inline std::optional<Kind> kind_at(const TextReader& reader) {
  const std::string_view text = reader.text();
  const std::size_t at = reader.offset();
  if (at == text.size()) return std::nullopt;
  switch (text[at]) {
    case 'n': return Kind::Null;
    case 't':
    case 'f': return Kind::Bool;
    case '"': return Kind::String;
    case '[': return Kind::Array;
    case '{': return Kind::Object;
    case '-':
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9': return Kind::Number;
    default: return std::nullopt;
  }
}

inline bool next_is(const TextReader& reader, Kind kind) { return kind_at(reader) == kind; }

// Reads an f64 straight from text when the next value is plainly a number, as kF64 would;
// false leaves the value to the codec.
inline bool read_f64_in_place(TextReader& reader, double* dst, Status& status) {
  if (reader.take_f64(dst)) return true;
  if (!next_is(reader, Kind::Number)) return false;
  auto n = reader.read_number();
  if (n) *dst = n->as_f64();
  else status = std::unexpected(std::move(n.error()));
  return true;
}

// The buffered node the next read consumes when it can be walked in place and is of `kind`.
inline const Content* next_node_of(Input& in, Kind kind) {
  if (in.road() != Road::Buffered) return nullptr;
  const Content* node = static_cast<ContentInput&>(in).next_node();
  return node != nullptr && node->kind() == kind ? node : nullptr;
}

}  // namespace qo::json::engine
