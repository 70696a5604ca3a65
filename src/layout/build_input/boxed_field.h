#pragma once
// An optional nested record kept in an allocation of its own: most runs, paragraphs and shapes
// carry none of their larger nested records, and holding them inline would multiply the memory a
// build input takes. Null and a missing key are none, as with std::optional. Include from codec
// .cpp files only.
#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "layout/input/owned_box.h"

namespace qo::build_input {

template <class T>
using Box = layout::OwnedBox<T>;

template <class T>
struct BoxedOptionalCodec {
  static const json::TypeCodec& inner(const json::TypeCodec& self) {
    return *static_cast<const json::TypeCodec*>(self.detail);
  }
  static json::Status read(const json::TypeCodec& self, json::Input& in, void* dst) {
    auto& box = *static_cast<Box<T>*>(dst);
    auto null = json::next_is_null(in);
    if (!null) return std::unexpected(null.error());
    if (*null) {
      box.reset();
      return in.read_null();
    }
    return inner(self).read(inner(self), in, &box.emplace());
  }
  static void write(const json::TypeCodec& self, json::Emitter& out, const void* src) {
    const auto& box = *static_cast<const Box<T>*>(src);
    if (box)
      inner(self).write(inner(self), out, &*box);
    else
      out.null();
  }
  static json::Value to_value(const json::TypeCodec& self, const void* src) {
    const auto& box = *static_cast<const Box<T>*>(src);
    return box ? inner(self).to_value(inner(self), &*box) : json::Value();
  }
  static bool is_absent(const void* src) { return !static_cast<const Box<T>*>(src)->has_value(); }
};

// Refusals come from the inner codec, so the box needs no expected text of its own (and the
// inner codec may live in another file).
template <class T>
constexpr json::Codec<Box<T>> boxed_optional_of(const json::Codec<T>& inner) {
  using C = BoxedOptionalCodec<T>;
  return {json::TypeCodec{{}, &C::read, &C::write, &C::to_value, &C::is_absent, nullptr, nullptr,
                          &inner}};
}

}  // namespace qo::build_input
