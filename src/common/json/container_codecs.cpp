#include "common/json/codec.h"

#include <cstring>

#include "common/json/codec_engine.h"
#include "common/json/codec_impl.h"
#include "common/json/emit.h"
#include "common/json/input.h"

namespace qo::json {

using engine::failure;

namespace {

using engine::next_is;
using engine::next_node_of;
using engine::text_reader;

// Calls `read_element()` for each element of the array that is the next value, with the text
// reader called directly or the buffered items walked in place when the road allows.
template <class ReadElement>
Status for_each_element(Input& in, ReadElement&& read_element) {
  if (in.road() == Road::Text && next_is(text_reader(in), Kind::Array)) {
    TextReader& reader = text_reader(in);
    if (auto s = reader.begin_array(); !s) return s;
    for (;;) {
      auto more = reader.next_element();
      if (!more) return failure(more);
      if (!*more) return ok();
      if (auto s = read_element(); !s) return s;
    }
  }
  if (const Content* node = next_node_of(in, Kind::Array)) {
    auto& buffered = static_cast<ContentInput&>(in);
    buffered.pass();
    const Items& items = node->as_array();
    for (const Content& item : items) {
      buffered.present(item);
      if (auto s = read_element(); !s) return s;
    }
    return ok();
  }
  auto kind = in.peek();
  if (!kind) return failure(kind);
  if (*kind != Kind::Array) return std::unexpected(in.refuse("a sequence"));
  if (auto s = in.begin_array(); !s) return s;
  for (;;) {
    auto more = in.next_element();
    if (!more) return failure(more);
    if (!*more) return ok();
    if (auto s = read_element(); !s) return s;
  }
}

}  // namespace

Status read_list(Input& in, const TypeCodec& element, void* list, void* (*append)(void* list),
                 void (*reserve)(void* list, std::size_t count)) {
  if (const Content* node = next_node_of(in, Kind::Array)) reserve(list, node->as_array().size());
  return for_each_element(in, [&] { return element.read(element, in, append(list)); });
}

Status read_plain_list(Input& in, const TypeCodec& element, void* list, std::size_t element_size,
                       void (*append_run)(void* list, const void* first, std::size_t count)) {
  // Elements gather in a run on the stack and join the list a run at a time, so a short list
  // is allocated once at its final size.
  alignas(16) unsigned char run[256];
  const std::size_t capacity = sizeof(run) / element_size;
  std::size_t size = 0;
  const bool f64_from_text = &element == &kF64 && in.road() == Road::Text;
  auto s = for_each_element(in, [&]() -> Status {
    if (size == capacity) {
      append_run(list, run, size);
      size = 0;
    }
    unsigned char* slot = run + size * element_size;
    if (f64_from_text) {
      Status status;
      if (engine::read_f64_in_place(text_reader(in), reinterpret_cast<double*>(slot), status)) {
        if (!status) return status;
        ++size;
        return ok();
      }
    }
    std::memset(slot, 0, element_size);  // the value-initialized element the codec reads into
    if (auto r = element.read(element, in, slot); !r) return r;
    ++size;
    return ok();
  });
  if (size != 0) append_run(list, run, size);
  return s;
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

Result<bool> next_is_null(Input& in) {
  if (in.road() == Road::Text) {
    if (const auto kind = engine::kind_at(text_reader(in))) return *kind == Kind::Null;
  } else if (in.road() == Road::Buffered) {
    if (const Content* node = static_cast<ContentInput&>(in).next_node()) return node->is_null();
  }
  auto kind = in.peek();
  if (!kind) return std::unexpected(kind.error());
  return *kind == Kind::Null;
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
