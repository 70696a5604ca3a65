#pragma once
// Field codecs the content records need beside the toolkit's own: optional values, lists, boxed
// records, one-value kind tags and JSON payloads kept as read. Small templates: include this only
// in codec .cpp files.
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "common/json/codec.h"
#include "common/json/emit.h"
#include "common/json/input.h"
#include "parse/model/shared_handle.h"

namespace qo::model::codecs {

using json::Codec;
using json::Emitter;
using json::Input;
using json::Status;
using json::TypeCodec;
using json::Value;

inline const TypeCodec& inner_of(const TypeCodec& self) {
  return *static_cast<const TypeCodec*>(self.detail);
}

inline Status fail(json::Error error) { return std::unexpected(std::move(error)); }

// ---- optional<T>: null reads as none; none is absent, written as null where a field says Always.

template <class T>
Status read_optional(const TypeCodec& self, Input& in, void* dst) {
  auto& out = *static_cast<std::optional<T>*>(dst);
  auto kind = in.peek();
  if (!kind) return fail(kind.error());
  if (*kind == json::Kind::Null) {
    out.reset();
    return in.read_null();
  }
  out.emplace();
  return inner_of(self).read(inner_of(self), in, &*out);
}

template <class T>
void write_optional(const TypeCodec& self, Emitter& out, const void* src) {
  const auto& value = *static_cast<const std::optional<T>*>(src);
  if (value) {
    inner_of(self).write(inner_of(self), out, &*value);
  } else {
    out.null();
  }
}

template <class T>
Value optional_to_value(const TypeCodec& self, const void* src) {
  const auto& value = *static_cast<const std::optional<T>*>(src);
  return value ? inner_of(self).to_value(inner_of(self), &*value) : Value();
}

template <class T>
bool optional_is_absent(const void* src) {
  return !static_cast<const std::optional<T>*>(src)->has_value();
}

// The inner codec may live in another file, so its members are not read here.
template <class T>
constexpr Codec<std::optional<T>> optional_codec(const Codec<T>& inner) {
  return {TypeCodec{{}, &read_optional<T>, &write_optional<T>, &optional_to_value<T>,
                    &optional_is_absent<T>, nullptr, nullptr, &inner}};
}

// ---- vector<T>: a JSON array, elements in order; the first bad element fails the list.

template <class T>
Status read_list(const TypeCodec& self, Input& in, void* dst) {
  auto& out = *static_cast<std::vector<T>*>(dst);
  auto kind = in.peek();
  if (!kind) return fail(kind.error());
  if (*kind != json::Kind::Array) return fail(in.refuse("a sequence"));
  if (auto begun = in.begin_array(); !begun) return begun;
  out.clear();
  for (;;) {
    auto more = in.next_element();
    if (!more) return fail(more.error());
    if (!*more) return {};
    out.emplace_back();
    if (auto read = inner_of(self).read(inner_of(self), in, &out.back()); !read) return read;
  }
}

template <class T>
void write_list(const TypeCodec& self, Emitter& out, const void* src) {
  out.begin_array();
  for (const T& item : *static_cast<const std::vector<T>*>(src)) {
    inner_of(self).write(inner_of(self), out, &item);
  }
  out.end_array();
}

template <class T>
Value list_to_value(const TypeCodec& self, const void* src) {
  const auto& items = *static_cast<const std::vector<T>*>(src);
  json::Array array;
  array.reserve(items.size());
  for (const T& item : items) array.push_back(inner_of(self).to_value(inner_of(self), &item));
  return Value(std::move(array));
}

template <class T>
bool list_is_empty(const void* src) {
  return static_cast<const std::vector<T>*>(src)->empty();
}

template <class T>
constexpr Codec<std::vector<T>> list_codec(const Codec<T>& element) {
  return {TypeCodec{"a sequence", &read_list<T>, &write_list<T>, &list_to_value<T>,
                    &list_is_empty<T>, nullptr, nullptr, &element}};
}

// ---- Owned<T>: the boxed record reads and writes as the record itself.

template <class T>
Status read_owned(const TypeCodec& self, Input& in, void* dst) {
  return inner_of(self).read(inner_of(self), in, &static_cast<Owned<T>*>(dst)->get());
}

template <class T>
void write_owned(const TypeCodec& self, Emitter& out, const void* src) {
  inner_of(self).write(inner_of(self), out, &static_cast<const Owned<T>*>(src)->get());
}

template <class T>
Value owned_to_value(const TypeCodec& self, const void* src) {
  return inner_of(self).to_value(inner_of(self), &static_cast<const Owned<T>*>(src)->get());
}

template <class T>
constexpr Codec<Owned<T>> owned_codec(const Codec<T>& inner) {
  return {TypeCodec{inner.expecting, &read_owned<T>, &write_owned<T>, &owned_to_value<T>, nullptr,
                    nullptr, nullptr, &inner}};
}

// ---- one-value kind tags ("run", "rawXml", ...): the text, or {"<text>": null}; never a number
// and never {"<text>": {}}. The tag is not stored: the field's address is the record's own.

Status read_kind_tag(const TypeCodec& self, Input& in, void* dst);
void write_kind_tag(const TypeCodec& self, Emitter& out, const void* src);
Value kind_tag_to_value(const TypeCodec& self, const void* src);
void* tag_at(void* record);

constexpr TypeCodec kind_tag_codec(const json::EnumDesc& tag) {
  return TypeCodec{"string or map", &read_kind_tag, &write_kind_tag, &kind_tag_to_value,
                   nullptr, nullptr, nullptr, &tag};
}

constexpr json::FieldDesc tag_field(std::string_view key, const TypeCodec& codec) {
  return json::FieldDesc{key, &codec, &tag_at, json::Presence::Required, json::OnWrite::Always,
                         false, false};
}

// ---- JSON payloads kept as read: an object or an array, anything else refused as
// "struct <Name>". `T` holds the value in its member `json`.

template <class T>
Status read_opaque(const TypeCodec& self, Input& in, void* dst) {
  auto& out = *static_cast<T*>(dst);
  auto kind = in.peek();
  if (!kind) return fail(kind.error());
  if (*kind != json::Kind::Object && *kind != json::Kind::Array) {
    return fail(in.refuse(self.expecting));
  }
  auto value = in.take_value();
  if (!value) return fail(value.error());
  out.json = std::move(*value);
  return {};
}

template <class T>
void write_opaque(const TypeCodec&, Emitter& out, const void* src) {
  out.value(static_cast<const T*>(src)->json);
}

template <class T>
Value opaque_to_value(const TypeCodec&, const void* src) {
  return static_cast<const T*>(src)->json;
}

template <class T>
constexpr Codec<T> opaque_codec(std::string_view expecting) {
  return {TypeCodec{expecting, &read_opaque<T>, &write_opaque<T>, &opaque_to_value<T>, nullptr,
                    nullptr, nullptr, nullptr}};
}

// ---- std::variant storage of a union's alternatives, in declaration order.

template <class V, std::size_t... I>
void* emplace_alternative(V& storage, std::size_t alternative, std::index_sequence<I...>) {
  void* result = nullptr;
  ((alternative == I ? (result = &storage.template emplace<I>(), true) : false) || ...);
  return result;
}

template <class V, std::size_t... I>
const void* alternative_at(const V& storage, std::size_t alternative, std::index_sequence<I...>) {
  const void* result = nullptr;
  ((alternative == I ? (result = std::get_if<I>(&storage), true) : false) || ...);
  return result;
}

template <class V>
void* variant_emplace(void* storage, std::size_t alternative) {
  return emplace_alternative(*static_cast<V*>(storage), alternative,
                             std::make_index_sequence<std::variant_size_v<V>>());
}

template <class V>
std::size_t variant_index(const void* storage) {
  return static_cast<const V*>(storage)->index();
}

template <class V>
const void* variant_get(const void* storage, std::size_t alternative) {
  return alternative_at(*static_cast<const V*>(storage), alternative,
                        std::make_index_sequence<std::variant_size_v<V>>());
}

template <class V>
constexpr json::UnionOps variant_ops() {
  return {&variant_emplace<V>, &variant_index<V>, &variant_get<V>};
}

// ---- an internally tagged union held in a std::variant

Status read_tagged(const TypeCodec& self, Input& in, void* dst);
void write_tagged(const TypeCodec& self, Emitter& out, const void* src);
Value tagged_to_value(const TypeCodec& self, const void* src);

template <class V>
constexpr Codec<V> tagged_union_codec(const json::UnionDesc& desc) {
  return {TypeCodec{desc.expecting, &read_tagged, &write_tagged, &tagged_to_value, nullptr, nullptr,
                    nullptr, &desc}};
}

// ---- field shorthands

template <auto Member>
constexpr json::FieldDesc required_field(
    std::string_view key, const Codec<typename json::MemberTraits<decltype(Member)>::Member>& codec) {
  return json::field<Member>(key, codec);
}

// Absent or null reads as none; none is left out.
template <auto Member>
constexpr json::FieldDesc optional_field(
    std::string_view key, const Codec<typename json::MemberTraits<decltype(Member)>::Member>& codec) {
  return json::field<Member>(key, codec, json::Presence::Optional, json::OnWrite::OmitIfAbsent);
}

}  // namespace qo::model::codecs
