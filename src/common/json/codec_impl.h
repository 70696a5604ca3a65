#pragma once
// Small templates for declaring codecs of generic types: optional values, lists, string-keyed
// maps, enumerations, tagged and untagged unions held in std::variant. Include only from the
// .cpp files that declare codecs; the work itself is done by the non-template engine.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "common/json/codec.h"
#include "common/json/emit.h"
#include "common/json/input.h"
#include "common/owned_box.h"

namespace qo::json {

// ---- non-template helpers the templates call (codec.cpp)
// A list of `element_size`-byte elements, each appended before it is read.
Status read_list(Input& in, const TypeCodec& element, void* list, std::size_t element_size,
                 void* (*append)(void* list), void (*reserve)(void* list, std::size_t count));
// A list of numbers, booleans or enumerators: `element_size` bytes each, zero before reading.
Status read_plain_list(Input& in, const TypeCodec& element, void* list, std::size_t element_size,
                       void (*append_run)(void* list, const void* first, std::size_t count));
void write_list(Emitter& out, const TypeCodec& element, const void* list, std::size_t size,
                const void* (*at)(const void* list, std::size_t index));
std::uint64_t list_length(const TypeCodec& element, const void* list, std::size_t size,
                          const void* (*at)(const void* list, std::size_t index));
Value list_to_value(const TypeCodec& element, const void* list, std::size_t size,
                    const void* (*at)(const void* list, std::size_t index));
Status read_map(Input& in, const TypeCodec& element, void* map,
                void* (*slot)(void* map, std::string_view key));
Status read_union_erased(const TypeCodec& self, Input& in, void* dst);
void write_union_erased(const TypeCodec& self, Emitter& out, const void* src);
Value union_to_value_erased(const TypeCodec& self, const void* src);
void write_union_members(const TypeCodec& self, Emitter& out, const void* src);
std::uint64_t union_length_erased(const TypeCodec& self, const void* src);
MembersLength union_members_length(const TypeCodec& self, const void* src);
void union_members_to_value(const TypeCodec& self, const void* src, Object& out);
Status read_untagged_erased(const TypeCodec& self, Input& in, void* dst);
void write_untagged_erased(const TypeCodec& self, Emitter& out, const void* src);
Value untagged_to_value_erased(const TypeCodec& self, const void* src);
Status read_enum_erased(const TypeCodec& self, Input& in, std::size_t* index);
Status read_pair(Input& in, const TypeCodec& first, const TypeCodec& second, void* a, void* b);
// Whether the next value is null (the syntax error at its start otherwise).
Result<bool> next_is_null(Input& in);

// The two element codecs of a pair codec.
struct PairCodecs {
  const TypeCodec* first;
  const TypeCodec* second;
};

inline const TypeCodec& inner_codec(const TypeCodec& self) {
  return *static_cast<const TypeCodec*>(self.detail);
}

// ---- optional: null and a missing key read as none; none is written as null
template <class T>
struct OptionalCodec {
  using Type = std::optional<T>;
  static Status read(const TypeCodec& self, Input& in, void* dst) {
    auto& value = *static_cast<Type*>(dst);
    auto null = next_is_null(in);
    if (!null) return std::unexpected(null.error());
    if (*null) {
      value.reset();
      return in.read_null();
    }
    value.emplace();
    return inner_codec(self).read(inner_codec(self), in, &*value);
  }
  static void write(const TypeCodec& self, Emitter& out, const void* src) {
    const auto& value = *static_cast<const Type*>(src);
    if (value)
      inner_codec(self).write(inner_codec(self), out, &*value);
    else
      out.null();
  }
  static Value to_value(const TypeCodec& self, const void* src) {
    const auto& value = *static_cast<const Type*>(src);
    return value ? inner_codec(self).to_value(inner_codec(self), &*value) : Value();
  }
  static bool is_absent(const void* src) { return !static_cast<const Type*>(src)->has_value(); }
  static std::uint64_t length(const TypeCodec& self, const void* src) {
    const auto& value = *static_cast<const Type*>(src);
    return value ? value_length(inner_codec(self), &*value) : 4;
  }
};

template <class T>
constexpr Codec<std::optional<T>> optional_of(const Codec<T>& inner) {
  using C = OptionalCodec<T>;
  return {TypeCodec{{}, &C::read, &C::write, &C::to_value, &C::is_absent, nullptr, nullptr, &inner,
                    &C::length}};
}

// ---- boxed optional: as an optional, the value held in an OwnedBox. Refusals come from the
// inner codec, so the box needs no expected text of its own (and the inner codec may live in
// another file).
template <class T>
struct BoxedOptionalCodec {
  using Type = OwnedBox<T>;
  static Status read(const TypeCodec& self, Input& in, void* dst) {
    auto& box = *static_cast<Type*>(dst);
    auto null = next_is_null(in);
    if (!null) return std::unexpected(null.error());
    if (*null) {
      box.reset();
      return in.read_null();
    }
    return inner_codec(self).read(inner_codec(self), in, &box.emplace());
  }
  static void write(const TypeCodec& self, Emitter& out, const void* src) {
    const auto& box = *static_cast<const Type*>(src);
    if (box)
      inner_codec(self).write(inner_codec(self), out, &*box);
    else
      out.null();
  }
  static Value to_value(const TypeCodec& self, const void* src) {
    const auto& box = *static_cast<const Type*>(src);
    return box ? inner_codec(self).to_value(inner_codec(self), &*box) : Value();
  }
  static bool is_absent(const void* src) { return !static_cast<const Type*>(src)->has_value(); }
  static std::uint64_t length(const TypeCodec& self, const void* src) {
    const auto& box = *static_cast<const Type*>(src);
    return box ? value_length(inner_codec(self), &*box) : 4;
  }
};

template <class T>
constexpr Codec<OwnedBox<T>> boxed_optional_of(const Codec<T>& inner) {
  using C = BoxedOptionalCodec<T>;
  return {TypeCodec{{}, &C::read, &C::write, &C::to_value, &C::is_absent, nullptr, nullptr, &inner,
                    &C::length}};
}

// ---- boxed: a value that is always present, held in an OwnedBox so that a record pays a
// pointer for a large member it rarely holds (a record holding it is then the rare one). Read
// and written as the inner value; null is refused by the inner codec like any other mismatch.
template <class T>
struct BoxedCodec {
  using Type = OwnedBox<T>;
  static Status read(const TypeCodec& self, Input& in, void* dst) {
    return inner_codec(self).read(inner_codec(self), in, &static_cast<Type*>(dst)->emplace());
  }
  static void write(const TypeCodec& self, Emitter& out, const void* src) {
    inner_codec(self).write(inner_codec(self), out, &**static_cast<const Type*>(src));
  }
  static Value to_value(const TypeCodec& self, const void* src) {
    return inner_codec(self).to_value(inner_codec(self), &**static_cast<const Type*>(src));
  }
  static std::uint64_t length(const TypeCodec& self, const void* src) {
    return value_length(inner_codec(self), &**static_cast<const Type*>(src));
  }
};

template <class T>
constexpr Codec<OwnedBox<T>> boxed_of(const Codec<T>& inner) {
  using C = BoxedCodec<T>;
  return {TypeCodec{{}, &C::read, &C::write, &C::to_value, nullptr, nullptr, nullptr, &inner,
                    &C::length}};
}

// ---- list: a JSON array, "a sequence"; held in a std::vector or a container answering like one
template <class T, class List = std::vector<T>>
struct ListCodec {
  using Type = List;
  static constexpr bool kPlain = std::is_arithmetic_v<T> || std::is_enum_v<T>;
  static void* append(void* list) { return &static_cast<Type*>(list)->emplace_back(); }
  static void reserve(void* list, std::size_t count) { static_cast<Type*>(list)->reserve(count); }
  static void append_run(void* list, const void* first, std::size_t count) {
    const T* items = static_cast<const T*>(first);
    static_cast<Type*>(list)->insert(static_cast<Type*>(list)->end(), items, items + count);
  }
  static const void* at(const void* list, std::size_t i) { return &(*static_cast<const Type*>(list))[i]; }
  static Status read(const TypeCodec& self, Input& in, void* dst) {
    static_cast<Type*>(dst)->clear();
    if constexpr (kPlain)
      return read_plain_list(in, inner_codec(self), dst, sizeof(T), &append_run);
    else
      return read_list(in, inner_codec(self), dst, sizeof(T), &append, &reserve);
  }
  static void write(const TypeCodec& self, Emitter& out, const void* src) {
    write_list(out, inner_codec(self), src, static_cast<const Type*>(src)->size(), &at);
  }
  static Value to_value(const TypeCodec& self, const void* src) {
    return list_to_value(inner_codec(self), src, static_cast<const Type*>(src)->size(), &at);
  }
  static bool is_absent(const void* src) { return static_cast<const Type*>(src)->empty(); }
  static std::uint64_t length(const TypeCodec& self, const void* src) {
    return list_length(inner_codec(self), src, static_cast<const Type*>(src)->size(), &at);
  }
};

template <class T, class List = std::vector<T>>
constexpr Codec<List> list_of(const Codec<T>& element) {
  using C = ListCodec<T, List>;
  return {TypeCodec{"a sequence", &C::read, &C::write, &C::to_value, &C::is_absent, nullptr,
                    nullptr, &element, &C::length}};
}

// ---- map: a JSON object keyed by text, "a map"; a repeated key keeps its last value
template <class T>
struct MapCodec {
  using Type = std::map<std::string, T, std::less<>>;
  static void* slot(void* map, std::string_view key) {
    auto& m = *static_cast<Type*>(map);
    auto [it, inserted] = m.try_emplace(std::string(key));
    if (!inserted) it->second = T{};
    return &it->second;
  }
  static Status read(const TypeCodec& self, Input& in, void* dst) {
    static_cast<Type*>(dst)->clear();
    return read_map(in, inner_codec(self), dst, &slot);
  }
  static void write(const TypeCodec& self, Emitter& out, const void* src) {
    out.begin_object();
    for (const auto& [key, value] : *static_cast<const Type*>(src)) {
      out.key(key);
      inner_codec(self).write(inner_codec(self), out, &value);
    }
    out.end_object();
  }
  static Value to_value(const TypeCodec& self, const void* src) {
    Object members;
    for (const auto& [key, value] : *static_cast<const Type*>(src))
      members.emplace_hint(members.end(), key, inner_codec(self).to_value(inner_codec(self), &value));
    return Value(std::move(members));
  }
  static bool is_absent(const void* src) { return static_cast<const Type*>(src)->empty(); }
};

template <class T>
constexpr Codec<std::map<std::string, T, std::less<>>> map_of(const Codec<T>& element) {
  using C = MapCodec<T>;
  return {TypeCodec{"a map", &C::read, &C::write, &C::to_value, &C::is_absent, nullptr, nullptr,
                    &element}};
}

// ---- pair: a two-element array [first, second] (entry lists of (key, record) pairs)
template <class A, class B>
struct PairCodec {
  using Type = std::pair<A, B>;
  static const PairCodecs& parts(const TypeCodec& self) { return *static_cast<const PairCodecs*>(self.detail); }
  static Status read(const TypeCodec& self, Input& in, void* dst) {
    auto& pair = *static_cast<Type*>(dst);
    return read_pair(in, *parts(self).first, *parts(self).second, &pair.first, &pair.second);
  }
  static void write(const TypeCodec& self, Emitter& out, const void* src) {
    const auto& pair = *static_cast<const Type*>(src);
    out.begin_array();
    parts(self).first->write(*parts(self).first, out, &pair.first);
    parts(self).second->write(*parts(self).second, out, &pair.second);
    out.end_array();
  }
  static Value to_value(const TypeCodec& self, const void* src) {
    const auto& pair = *static_cast<const Type*>(src);
    Array items;
    items.push_back(parts(self).first->to_value(*parts(self).first, &pair.first));
    items.push_back(parts(self).second->to_value(*parts(self).second, &pair.second));
    return Value(std::move(items));
  }
};

// `parts` names the two element codecs: constexpr PairCodecs kParts{&kString, &kRecord};
template <class A, class B>
constexpr Codec<std::pair<A, B>> pair_of(const PairCodecs& parts) {
  using C = PairCodec<A, B>;
  return {TypeCodec{"a tuple of size 2", &C::read, &C::write, &C::to_value, nullptr, nullptr,
                    nullptr, &parts}};
}

// ---- enumeration: the enumerators 0..N-1 written as the names of the EnumDesc
template <class E>
struct EnumCodec {
  static const EnumDesc& desc(const TypeCodec& self) { return *static_cast<const EnumDesc*>(self.detail); }
  static Status read(const TypeCodec& self, Input& in, void* dst) {
    std::size_t index = 0;
    if (auto s = read_enum_erased(self, in, &index); !s) return s;
    *static_cast<E*>(dst) = static_cast<E>(index);
    return ok();
  }
  static std::string_view name(const TypeCodec& self, const void* src) {
    return desc(self).names[static_cast<std::size_t>(*static_cast<const E*>(src))];
  }
  static void write(const TypeCodec& self, Emitter& out, const void* src) {
    if (desc(self).plain_names)
      out.plain_string(name(self, src));
    else
      out.string(name(self, src));
  }
  static Value to_value(const TypeCodec& self, const void* src) { return Value(name(self, src)); }
  static std::uint64_t length(const TypeCodec& self, const void* src) {
    const std::string_view text = name(self, src);
    return desc(self).plain_names ? text.size() + 2 : quoted_length(text);
  }
};

template <class E>
constexpr Codec<E> enum_codec(const EnumDesc& desc) {
  using C = EnumCodec<E>;
  return {TypeCodec{"string or map", &C::read, &C::write, &C::to_value, nullptr, nullptr, nullptr,
                    &desc, &C::length}};
}

// ---- std::variant storage for unions
template <class V>
struct VariantOps;

template <class... Ts>
struct VariantOps<std::variant<Ts...>> {
  using V = std::variant<Ts...>;
  template <std::size_t I>
  static void* emplace_at(void* storage) {
    return &static_cast<V*>(storage)->template emplace<I>();
  }
  template <std::size_t I>
  static const void* get_at(const void* storage) {
    return &std::get<I>(*static_cast<const V*>(storage));
  }
  template <std::size_t... I>
  static void* emplace_index(void* storage, std::size_t index, std::index_sequence<I...>) {
    static constexpr void* (*table[])(void*) = {&emplace_at<I>...};
    return table[index](storage);
  }
  template <std::size_t... I>
  static const void* get_index(const void* storage, std::size_t index, std::index_sequence<I...>) {
    static constexpr const void* (*table[])(const void*) = {&get_at<I>...};
    return table[index](storage);
  }
  static void* emplace(void* storage, std::size_t index) {
    return emplace_index(storage, index, std::index_sequence_for<Ts...>{});
  }
  static std::size_t index_of(const void* storage) { return static_cast<const V*>(storage)->index(); }
  static const void* get(const void* storage, std::size_t index) {
    return get_index(storage, index, std::index_sequence_for<Ts...>{});
  }
};

template <class V>
constexpr UnionOps variant_ops() {
  return UnionOps{&VariantOps<V>::emplace, &VariantOps<V>::index_of, &VariantOps<V>::get};
}

// An internally tagged union; its alternatives are the variants' bodies in order.
template <class V>
constexpr Codec<V> union_codec(const UnionDesc& desc) {
  return {TypeCodec{desc.expecting, &read_union_erased, &write_union_erased,
                    &union_to_value_erased, nullptr, &write_union_members, &union_members_to_value,
                    &desc, &union_length_erased, &union_members_length}};
}

// An untagged union: the first alternative whose codec accepts the value.
template <class V>
constexpr Codec<V> untagged_codec(const UntaggedDesc& desc) {
  return {TypeCodec{desc.name, &read_untagged_erased, &write_untagged_erased,
                    &untagged_to_value_erased, nullptr, nullptr, nullptr, &desc}};
}

}  // namespace qo::json
