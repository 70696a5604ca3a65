#pragma once
// Record codecs: each record type is described once by a table of fields, and one engine
// (codec.cpp) reads it from text, buffered content or a value tree and writes it as compact
// text or as a value tree. See docs/json-codecs.md for how to declare a record's codec.
//
// Codec<T> is a TypeCodec that remembers the C++ type it reads and writes, so that a field
// table can only pair a member with a codec of the member's type.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/json/content.h"
#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/key_pattern.h"
#include "common/json/plain_text.h"
#include "common/json/value.h"

namespace qo::json {

// The members a record or tagged union writes into an enclosing object: their bytes (keys,
// colons, values and the commas between them) and whether there is any.
struct MembersLength {
  std::uint64_t bytes = 0;
  bool any = false;
};

struct TypeCodec {
  std::string_view expecting;  // "a string", "u32", "struct Paragraph", ...
  Status (*read)(const TypeCodec& self, Input& in, void* dst) = nullptr;
  void (*write)(const TypeCodec& self, Emitter& out, const void* src) = nullptr;
  Value (*to_value)(const TypeCodec& self, const void* src) = nullptr;
  // True for a value an OmitIfAbsent field leaves out: none, an empty list or map, false,
  // a null JSON value. Null pointer: never absent.
  bool (*is_absent)(const void* src) = nullptr;
  // Records and tagged unions only: their members written into an enclosing object (flatten).
  void (*write_members)(const TypeCodec& self, Emitter& out, const void* src) = nullptr;
  void (*members_to_value)(const TypeCodec& self, const void* src, Object& out) = nullptr;
  const void* detail = nullptr;  // element codec, record, union or enumeration description
  // The length of the compact text `write` gives, worked out without writing it. Null pointer:
  // counted by writing the value to a counting Emitter.
  std::uint64_t (*length)(const TypeCodec& self, const void* src) = nullptr;
  // Records and tagged unions: the length of what write_members writes. Null pointer: counted
  // by writing the members.
  MembersLength (*members_length)(const TypeCodec& self, const void* src) = nullptr;
};

template <class T>
struct Codec : TypeCodec {};

// How a missing key and a null value are read.
enum class Presence : std::uint8_t {
  Required,             // missing: "missing field"; null: refused unless the codec takes it
  Optional,             // missing: left as is (none); null: read by the codec (none)
  Defaulted,            // missing: keeps the member's default; null: refused
  DefaultedNullAbsent,  // missing or null: keeps the member's default
};

enum class OnWrite : std::uint8_t {
  Always,        // written whatever it holds (an optional none is written as null)
  OmitIfAbsent,  // left out when the codec calls it absent (none, empty list, false, null)
};

struct FieldDesc {
  std::string_view key;  // unused for flattened members
  const TypeCodec* codec = nullptr;
  void* (*at)(void* record) = nullptr;
  Presence presence = Presence::Required;
  OnWrite on_write = OnWrite::Always;
  bool may_be_left_off = false;  // may be missing at the end of the positional (array) form
  bool flatten = false;          // the member's own keys stand in the enclosing object
  KeyPattern key_pattern;        // `key` for comparing in JSON text; field() fills it in
};

struct RecordDesc {
  std::string_view expecting;         // "struct Paragraph"
  std::span<const FieldDesc> fields;  // declaration order
  bool deny_unknown = false;          // an unknown key fails with "unknown field"
  bool object_only = false;           // no positional form (implied by a flattened member)
};

// Storage of a std::variant (or similar) that holds a union's alternatives.
struct UnionOps {
  void* (*emplace)(void* storage, std::size_t alternative) = nullptr;  // returns its address
  std::size_t (*index_of)(const void* storage) = nullptr;
  const void* (*get)(const void* storage, std::size_t alternative) = nullptr;
};

struct VariantDesc {
  std::string_view tag;              // "text", "move", ...
  const RecordDesc* body = nullptr;  // null for a unit variant
  std::string_view expecting;        // "struct variant RunContent::Symbol"
  bool plain_tag = is_plain_json_text(tag);  // the tag is written without an escape
};

inline constexpr std::size_t kNoVariant = static_cast<std::size_t>(-1);

// Whether a variant may be selected by its index when the tag comes from buffered content.
enum class IndexTags : std::uint8_t { Never, BufferedOnly };

struct UnionDesc {
  std::string_view tag_key;    // "kind" or "type"
  std::string_view expecting;  // "internally tagged enum RunContent"
  std::span<const VariantDesc> variants;
  UnionOps ops;
  std::size_t unsupported = kNoVariant;  // variant taking every unknown tag, unread
  IndexTags index_tags = IndexTags::Never;
};

struct UntaggedDesc {
  std::string_view name;  // "BlockContent": "... untagged enum BlockContent"
  std::span<const TypeCodec* const> alternatives;  // trial order
  UnionOps ops;
  // Given the value and which alternatives accept it, the one to take; null: the first.
  std::size_t (*tie_break)(const Content& value, std::span<const bool> accepted) = nullptr;
};

struct EnumDesc {
  std::span<const std::string_view> names;  // declaration order = the enumerators' values
  bool buffered_accepts_empty_object = true;  // {"name": {}} from buffered content
  bool plain_names = all_plain_json_text(names);  // every name is written without an escape
};

// ---- the engine (codec.cpp)
Status read_record(Input& in, const RecordDesc& desc, void* out);
void write_record(Emitter& out, const RecordDesc& desc, const void* record);
Value record_to_value(const RecordDesc& desc, const void* record);
Status read_union(Input& in, const UnionDesc& desc, void* out);
void write_union(Emitter& out, const UnionDesc& desc, const void* storage);
Value union_to_value(const UnionDesc& desc, const void* storage);
Status read_untagged(Input& in, const UntaggedDesc& desc, void* out);
Result<std::size_t> read_enum(Input& in, const EnumDesc& desc);
// The variant a tag value selects, as read_union selects it: a name (an unknown one gives the
// unsupported variant, when there is one), or, from buffered content of a union that allows it,
// an index; anything else fails expecting "variant identifier".
Result<std::size_t> union_variant_of(const Content& tag, const UnionDesc& desc, bool from_buffered);
// The variant whose tag is `name`, else the unsupported variant (kNoVariant when there is none).
std::size_t union_variant_named(std::string_view name, const UnionDesc& desc);
// An object with exactly one key naming a kind and a string value ({"text": "a"}).
Status read_single_key(Input& in, std::span<const std::string_view> kinds, std::size_t* kind,
                       std::string* text);

// ---- built-in field codecs
extern const Codec<bool> kBool;                   // "a boolean"
extern const Codec<double> kF64;                  // any number, as the nearest double
extern const Codec<std::uint8_t> kU8;
extern const Codec<std::uint16_t> kU16;
extern const Codec<std::uint32_t> kU32;
extern const Codec<std::uint64_t> kU64;
extern const Codec<std::size_t> kUsize;           // machine-word unsigned, "usize"
extern const Codec<std::int16_t> kI16;
extern const Codec<std::int32_t> kI32;
extern const Codec<std::int64_t> kI64;
extern const Codec<std::string> kString;          // "a string"
extern const Codec<Number> kDisplayNumber;        // any number, kind kept: "a JSON number"
extern const Codec<Value> kAnyValue;              // any JSON value (value tree, last key wins)

// ---- field table helpers
template <class>
struct MemberTraits;
template <class R, class M>
struct MemberTraits<M R::*> {
  using Record = R;
  using Member = M;
};

template <auto Member>
void* member_at(void* record) {
  using Traits = MemberTraits<decltype(Member)>;
  return &(static_cast<typename Traits::Record*>(record)->*Member);
}

template <auto Member>
constexpr FieldDesc field(std::string_view key,
                          const Codec<typename MemberTraits<decltype(Member)>::Member>& codec,
                          Presence presence = Presence::Required,
                          OnWrite on_write = OnWrite::Always, bool may_be_left_off = false) {
  return FieldDesc{key, &codec, &member_at<Member>, presence, on_write, may_be_left_off,
                   false, KeyPattern::of(key)};
}

// A member whose own fields (a record) or tag and fields (a tagged union) are read from and
// written into the enclosing object.
template <auto Member>
constexpr FieldDesc flatten(const Codec<typename MemberTraits<decltype(Member)>::Member>& codec) {
  return FieldDesc{{}, &codec, &member_at<Member>, Presence::Defaulted, OnWrite::Always, false,
                   true, KeyPattern{}};
}

Value record_to_value_erased(const TypeCodec& self, const void* src);
void write_record_members(const TypeCodec& self, Emitter& out, const void* src);
void record_members_to_value(const TypeCodec& self, const void* src, Object& out);
Status read_record_erased(const TypeCodec& self, Input& in, void* dst);
void write_record_erased(const TypeCodec& self, Emitter& out, const void* src);
std::uint64_t record_length_erased(const TypeCodec& self, const void* src);
MembersLength record_members_length(const TypeCodec& self, const void* src);

template <class T>
constexpr Codec<T> record_codec(const RecordDesc& desc) {
  return Codec<T>{TypeCodec{desc.expecting, &read_record_erased, &write_record_erased,
                            &record_to_value_erased, nullptr, &write_record_members,
                            &record_members_to_value, &desc, &record_length_erased,
                            &record_members_length}};
}

// The length of the compact text `codec` writes for the value at `src`.
std::uint64_t value_length(const TypeCodec& codec, const void* src);

// ---- the four conversions, for any codec
Status read_text_into(std::string_view text, const TypeCodec& codec, void* out);
Status read_content_into(const Content& content, const TypeCodec& codec, void* out);
Status read_value_into(const Value& value, const TypeCodec& codec, void* out);
std::string write_text_erased(const TypeCodec& codec, const void* src);
std::string write_text_sized_erased(const TypeCodec& codec, const void* src);
std::uint64_t text_length_erased(const TypeCodec& codec, const void* src);

// Reads a whole JSON text (white space only after the value); errors carry a position.
template <class T>
Result<T> read_text(std::string_view text, const Codec<T>& codec) {
  T out{};
  if (auto s = read_text_into(text, codec, &out); !s) return std::unexpected(s.error());
  return out;
}
// Reads buffered content; errors carry no position.
template <class T>
Result<T> read_content(const Content& content, const Codec<T>& codec) {
  T out{};
  if (auto s = read_content_into(content, codec, &out); !s) return std::unexpected(s.error());
  return out;
}
// Reads a value tree; members are met in key order; errors carry no position.
template <class T>
Result<T> read_value(const Value& value, const Codec<T>& codec) {
  T out{};
  if (auto s = read_value_into(value, codec, &out); !s) return std::unexpected(s.error());
  return out;
}
template <class T>
Value write_value(const T& record, const Codec<T>& codec) {
  return codec.to_value(codec, &record);
}
// Compact text, members in declaration order.
template <class T>
std::string write_text(const T& record, const Codec<T>& codec) {
  return write_text_erased(codec, &record);
}
// write_text into a string of the text's final size: the text is counted first and then written
// straight into the string, so a large text never stands in memory twice (the writer's blocks
// and the string) at the cost of writing it twice.
template <class T>
std::string write_text_sized(const T& record, const Codec<T>& codec) {
  return write_text_sized_erased(codec, &record);
}
// The length of write_text, without building the text.
template <class T>
std::uint64_t text_length(const T& record, const Codec<T>& codec) {
  return text_length_erased(codec, &record);
}
template <class T>
void write_to(Emitter& out, const T& record, const Codec<T>& codec) {
  codec.write(codec, out, &record);
}

}  // namespace qo::json
