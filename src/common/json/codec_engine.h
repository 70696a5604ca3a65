#pragma once
// Helpers shared by the codec engine's files (records, unions, enumerations, containers).
// Not for use outside src/common/json.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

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
// The description of a record codec without flattened members, whose object form the list
// readers hand straight to read_record_object(); null for any other codec.
const RecordDesc* plain_record(const TypeCodec& codec);

// How a field's value is read straight from text or from a buffered node when it is plainly of
// the kind its codec takes as is; General: always through the codec.
enum class FieldRoad : std::uint8_t {
  General, F64, String, OptionalString, Bool, U64, I64, U32, I32, Integer, F64List
};

// Where each field of a record lives and how its value is read; worked out once for a list of
// records, so that each record is read without asking every field for its address.
struct RecordPlan {
  static constexpr std::size_t kMostFields = 32;
  std::uint32_t offsets[kMostFields];
  FieldRoad roads[kMostFields];
  std::uint64_t required;  // one bit for each required field
  std::string_view unknown_key;  // the last key read from text that names no field
};
// Fills `plan` from `record`, a record of the description's type; false when it has too many
// fields for a plan.
bool make_plan(const RecordDesc& desc, void* record, RecordPlan& plan);

// The object form of such a record, the next value being plainly an object: read from text
// with the reader called directly (after `plan`, when given), or walked in place from buffered
// content.
Status read_record_object(Input& in, const RecordDesc& desc, void* out,
                          RecordPlan* plan = nullptr);
// A list of f64 read as list_of(kF64) reads it.
Status read_f64_vector(Input& in, std::vector<double>& list);
// The members of a record, without braces.
void write_fields(Emitter& out, const RecordDesc& desc, const void* record);
void fields_to_value(const RecordDesc& desc, const void* record, Object& members);
// The length of what write_fields writes.
MembersLength fields_length(const RecordDesc& desc, const void* record);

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

// The number an integer codec reads as a T, or the codec's refusal of it.
template <class T>
Status number_to_integer(const TypeCodec& self, const Number& n, T* dst) {
  bool fits = false;
  switch (n.kind) {
    case Number::Kind::F64: return std::unexpected(invalid_type(Found::of_number(n), self.expecting));
    case Number::Kind::U64:
      fits = n.u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
      break;
    case Number::Kind::I64:
      fits = std::is_signed_v<T> && n.i >= static_cast<std::int64_t>(std::numeric_limits<T>::min());
      break;
  }
  if (!fits) return std::unexpected(invalid_value(Found::of_number(n), self.expecting));
  *dst = n.kind == Number::Kind::U64 ? static_cast<T>(n.u) : static_cast<T>(n.i);
  return ok();
}

// The buffered node the next read consumes when it can be walked in place and is of `kind`.
inline const Content* next_node_of(Input& in, Kind kind) {
  if (in.road() != Road::Buffered) return nullptr;
  const Content* node = static_cast<ContentInput&>(in).next_node();
  return node != nullptr && node->kind() == kind ? node : nullptr;
}

}  // namespace qo::json::engine
