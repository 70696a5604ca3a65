#pragma once
// Codec of a record held through a shared handle: it reads and writes as the record itself.
// Reading builds a new record, so the holders of the old one never see the change. A small
// template: include this only in codec .cpp files.
#include <string_view>

#include "common/json/codec.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/input.h"
#include "common/shared_handle.h"

namespace qo::json {

template <class T>
Status read_shared(const TypeCodec& self, Input& in, void* dst) {
  auto& handle = *static_cast<Shared<T>*>(dst);
  handle = Shared<T>::make();
  return inner_codec(self).read(inner_codec(self), in, &handle.unshare());
}

template <class T>
void write_shared(const TypeCodec& self, Emitter& out, const void* src) {
  inner_codec(self).write(inner_codec(self), out, &static_cast<const Shared<T>*>(src)->get());
}

template <class T>
Value shared_to_value(const TypeCodec& self, const void* src) {
  return inner_codec(self).to_value(inner_codec(self), &static_cast<const Shared<T>*>(src)->get());
}

// `expecting` repeats the inner codec's text, which may not be read while constants are built.
template <class T>
constexpr Codec<Shared<T>> shared_codec(const Codec<T>& inner, std::string_view expecting) {
  return {TypeCodec{expecting, &read_shared<T>, &write_shared<T>, &shared_to_value<T>, nullptr,
                    nullptr, nullptr, &inner}};
}

}  // namespace qo::json
