#include "common/json/codec.h"

#include "common/json/codec_engine.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/input.h"

namespace qo::json {

using engine::failure;

Status read_list(Input& in, const TypeCodec& element, void* list, void* (*append)(void* list)) {
  auto kind = in.peek();
  if (!kind) return failure(kind);
  if (*kind != Kind::Array) return std::unexpected(in.refuse("a sequence"));
  if (auto s = in.begin_array(); !s) return s;
  for (;;) {
    auto more = in.next_element();
    if (!more) return failure(more);
    if (!*more) return ok();
    if (auto s = element.read(element, in, append(list)); !s) return s;
  }
}

void write_list(Emitter& out, const TypeCodec& element, const void* list, std::size_t size,
                const void* (*at)(const void* list, std::size_t index)) {
  out.begin_array();
  for (std::size_t i = 0; i < size && !out.failed(); ++i) element.write(element, out, at(list, i));
  out.end_array();
}

Value list_to_value(const TypeCodec& element, const void* list, std::size_t size,
                    const void* (*at)(const void* list, std::size_t index)) {
  Array items;
  items.reserve(size);
  for (std::size_t i = 0; i < size; ++i) items.push_back(element.to_value(element, at(list, i)));
  return Value(std::move(items));
}

Status read_map(Input& in, const TypeCodec& element, void* map,
                void* (*slot)(void* map, std::string_view key)) {
  auto kind = in.peek();
  if (!kind) return failure(kind);
  if (*kind != Kind::Object) return std::unexpected(in.refuse("a map"));
  if (auto s = in.begin_object(); !s) return s;
  for (;;) {
    auto key = in.next_key();
    if (!key) return failure(key);
    if (!*key) return ok();
    if (auto s = element.read(element, in, slot(map, **key)); !s) return s;
  }
}

Status read_pair(Input& in, const TypeCodec& first, const TypeCodec& second, void* a, void* b) {
  constexpr std::string_view kExpecting = "a tuple of size 2";
  auto kind = in.peek();
  if (!kind) return failure(kind);
  if (*kind != Kind::Array) return std::unexpected(in.refuse(kExpecting));
  if (auto s = in.begin_array(); !s) return s;
  const TypeCodec* codecs[] = {&first, &second};
  void* targets[] = {a, b};
  for (std::size_t i = 0; i < 2; ++i) {
    auto more = in.next_element();
    if (!more) return failure(more);
    if (!*more) return std::unexpected(invalid_length(i, kExpecting));
    if (auto s = codecs[i]->read(*codecs[i], in, targets[i]); !s) return s;
  }
  return in.end_positional(2);
}
}  // namespace qo::json
