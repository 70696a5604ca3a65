#pragma once
// Field codecs the content records need beside the toolkit's own: boxed and shared records,
// one-value kind tags that are not stored, and JSON payloads kept as read. Small templates:
// include this only in codec .cpp files.
#include <string_view>
#include <utility>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/input.h"
#include "common/json/shared_codec.h"
#include "model/json/support/member_json.h"
#include "model/shared_handle.h"

namespace qo::model::codecs {

using json::Codec;
using json::Emitter;
using json::Input;
using json::Status;
using json::TypeCodec;
using json::Value;

inline Status fail(json::Error error) { return std::unexpected(std::move(error)); }

// ---- Owned<T>: the boxed record reads and writes as the record itself.

template <class T>
Status read_owned(const TypeCodec& self, Input& in, void* dst) {
  return json::inner_codec(self).read(json::inner_codec(self), in, &static_cast<Owned<T>*>(dst)->get());
}

template <class T>
void write_owned(const TypeCodec& self, Emitter& out, const void* src) {
  json::inner_codec(self).write(json::inner_codec(self), out, &static_cast<const Owned<T>*>(src)->get());
}

template <class T>
Value owned_to_value(const TypeCodec& self, const void* src) {
  return json::inner_codec(self).to_value(json::inner_codec(self), &static_cast<const Owned<T>*>(src)->get());
}

// `expecting` repeats the inner codec's text, which may not be read while constants are built.
template <class T>
constexpr Codec<Owned<T>> owned_codec(const Codec<T>& inner, std::string_view expecting) {
  return {TypeCodec{expecting, &read_owned<T>, &write_owned<T>, &owned_to_value<T>, nullptr,
                    nullptr, nullptr, &inner}};
}

// ---- OwnedOptional<T> and SharedOptional<T>: read and written exactly as std::optional<T> (null
// and a missing key read as none; none is written as null).

template <class Holder>
struct BoxedOptionalCodec {
  static Status read(const TypeCodec& self, Input& in, void* dst) {
    auto& value = *static_cast<Holder*>(dst);
    auto kind = in.peek();
    if (!kind) return fail(kind.error());
    if (*kind == json::Kind::Null) {
      value.reset();
      return in.read_null();
    }
    auto& record = value.emplace();
    return json::inner_codec(self).read(json::inner_codec(self), in, &record);
  }
  static void write(const TypeCodec& self, Emitter& out, const void* src) {
    const auto& value = *static_cast<const Holder*>(src);
    if (value)
      json::inner_codec(self).write(json::inner_codec(self), out, &*value);
    else
      out.null();
  }
  static Value to_value(const TypeCodec& self, const void* src) {
    const auto& value = *static_cast<const Holder*>(src);
    return value ? json::inner_codec(self).to_value(json::inner_codec(self), &*value) : Value();
  }
  static bool is_absent(const void* src) { return !static_cast<const Holder*>(src)->has_value(); }
};

template <class Holder, class T>
constexpr Codec<Holder> boxed_optional_of(const Codec<T>& inner) {
  using C = BoxedOptionalCodec<Holder>;
  return {TypeCodec{{}, &C::read, &C::write, &C::to_value, &C::is_absent, nullptr, nullptr, &inner}};
}

template <class T>
constexpr Codec<OwnedOptional<T>> owned_optional_of(const Codec<T>& inner) {
  return boxed_optional_of<OwnedOptional<T>>(inner);
}

template <class T>
constexpr Codec<SharedOptional<T>> shared_optional_of(const Codec<T>& inner) {
  return boxed_optional_of<SharedOptional<T>>(inner);
}

// ---- Shared<T>: the shared record reads and writes as the record itself.

using json::shared_codec;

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
                         false, false, json::KeyPattern::of(key)};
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

// ---- field shorthands

template <auto Member>
constexpr json::FieldDesc required_field(
    std::string_view key, const Codec<typename json::MemberTraits<decltype(Member)>::Member>& codec) {
  return json::field<Member>(key, codec);
}

// Absent or null reads as none; none is left out. One helper for every codec file, so a file
// that sees both namespaces still names a single function.
using model::optional_field;

}  // namespace qo::model::codecs
