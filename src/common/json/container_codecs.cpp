#include "common/json/codec.h"

#include <algorithm>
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

namespace {

// The outermost list of a text mostly runs to its end: once a few elements are read, the bytes
// they took tell about how many the rest of the text holds. Reserving that many at once spares the list's regrowth,
// which copies every element read so far and takes fresh memory each time. The reservation is
// kept below twice the text's size in bytes, so a misleading start costs little.
constexpr std::size_t kElementsBeforeEstimate = 16;

std::size_t estimated_list_size(const TextReader& reader, std::size_t list_start, std::size_t count,
                                std::size_t element_size) {
  const std::size_t used = reader.offset() - list_start;
  const std::size_t whole = reader.text().size() - list_start;
  const std::size_t estimate = count * whole / used;
  const std::size_t limit = 2 * reader.text().size() / element_size;
  return std::min(estimate + estimate / 16, limit);
}

// Out of line: deep trees read from buffered content or value trees recurse through read_list,
// whose frame stays as small as their roads need.
[[gnu::noinline]] Status read_list_text(Input& in, const TypeCodec& element, void* list,
                                        std::size_t element_size, void* (*append)(void* list),
                                        void (*reserve)(void* list, std::size_t count)) {
  TextReader& reader = text_reader(in);
  const std::size_t start = reader.offset();
  if (auto s = reader.begin_array(); !s) return s;
  const bool whole_text = reader.in_outermost_container();
  const RecordDesc* record = engine::plain_record(element);
  engine::RecordPlan plan;
  bool planned = false;
  for (std::size_t count = 0;; ++count) {
    auto more = reader.next_element();
    if (!more) return failure(more);
    if (!*more) return ok();
    if (count == kElementsBeforeEstimate && whole_text)
      reserve(list, estimated_list_size(reader, start, count, element_size));
    void* slot = append(list);
    if (record != nullptr && count == 0) planned = engine::make_plan(*record, slot, plan);
    const Status s = record != nullptr && next_is(reader, Kind::Object)
                         ? engine::read_record_object(in, *record, slot, planned ? &plan : nullptr)
                         : element.read(element, in, slot);
    if (!s) return s;
  }
}

}  // namespace

Status read_list(Input& in, const TypeCodec& element, void* list, std::size_t element_size,
                 void* (*append)(void* list), void (*reserve)(void* list, std::size_t count)) {
  if (in.road() == Road::Text && next_is(text_reader(in), Kind::Array))
    return read_list_text(in, element, list, element_size, append, reserve);
  if (const Content* node = next_node_of(in, Kind::Array)) reserve(list, node->as_array().size());
  const RecordDesc* record = in.road() == Road::Buffered ? engine::plain_record(element) : nullptr;
  engine::RecordPlan plan;
  bool planned = false;
  bool first = true;
  return for_each_element(in, [&] {
    void* slot = append(list);
    if (record != nullptr && first) planned = engine::make_plan(*record, slot, plan);
    first = false;
    if (record != nullptr && next_node_of(in, Kind::Object) != nullptr)
      return engine::read_record_object(in, *record, slot, planned ? &plan : nullptr);
    return element.read(element, in, slot);
  });
}

namespace {

// Elements of a plain list gather in a run on the stack and join the list a run at a time, so
// a short list is allocated once at its final size.
class PlainRun {
 public:
  PlainRun(void* list, std::size_t element_size,
           void (*append_run)(void* list, const void* first, std::size_t count))
      : list_(list), element_size_(element_size), capacity_(sizeof(bytes_) / element_size),
        append_run_(append_run) {}
  PlainRun(const PlainRun&) = delete;
  PlainRun& operator=(const PlainRun&) = delete;

  // Room for the next element; keep() counts it once it is read.
  void* slot() {
    if (size_ == capacity_) flush();
    return bytes_ + size_ * element_size_;
  }
  void keep() { ++size_; }
  // Joins the elements gathered to the list.
  void flush() {
    if (size_ != 0) append_run_(list_, bytes_, size_);
    size_ = 0;
  }

 private:
  alignas(16) unsigned char bytes_[256];
  void* list_;
  std::size_t element_size_;
  std::size_t capacity_;
  std::size_t size_ = 0;
  void (*append_run_)(void* list, const void* first, std::size_t count);
};

Status read_plain_element(Input& in, const TypeCodec& element, std::size_t element_size,
                          PlainRun& run) {
  void* slot = run.slot();
  std::memset(slot, 0, element_size);  // the value-initialized element the codec reads into
  if (auto r = element.read(element, in, slot); !r) return r;
  run.keep();
  return ok();
}

// A list of f64 in text: numbers are read straight from the reader, anything else through the
// element codec, which refuses it.
Status read_f64_list_text(Input& in, const TypeCodec& element, PlainRun& run) {
  TextReader& reader = text_reader(in);
  if (auto s = reader.begin_array(); !s) return s;
  for (;;) {
    auto more = reader.next_element();
    if (!more) return failure(more);
    if (!*more) return ok();
    auto* slot = static_cast<double*>(run.slot());
    if (reader.take_f64(slot)) {
      run.keep();
      continue;
    }
    Status status;
    if (engine::read_f64_in_place(reader, slot, status)) {
      if (!status) return status;
      run.keep();
      continue;
    }
    if (auto s = read_plain_element(in, element, sizeof(double), run); !s) return s;
  }
}

// A buffered list of f64 walked in place: numbers are taken straight from their nodes, anything
// else goes through the element codec, which refuses it.
Status read_f64_list_buffered(ContentInput& in, const Content& node, const TypeCodec& element,
                              PlainRun& run) {
  in.pass();
  for (const Content& item : node.as_array()) {
    if (item.is_number()) {
      *static_cast<double*>(run.slot()) = item.as_number().as_f64();
      run.keep();
      continue;
    }
    in.present(item);
    if (auto s = read_plain_element(in, element, sizeof(double), run); !s) return s;
  }
  return ok();
}

Status read_f64_list(Input& in, const TypeCodec& element, PlainRun& run) {
  if (in.road() == Road::Text && next_is(text_reader(in), Kind::Array))
    return read_f64_list_text(in, element, run);
  if (const Content* node = next_node_of(in, Kind::Array))
    return read_f64_list_buffered(static_cast<ContentInput&>(in), *node, element, run);
  return for_each_element(in, [&] { return read_plain_element(in, element, sizeof(double), run); });
}

}  // namespace

Status read_plain_list(Input& in, const TypeCodec& element, void* list, std::size_t element_size,
                       void (*append_run)(void* list, const void* first, std::size_t count)) {
  PlainRun run(list, element_size, append_run);
  // The elements read before an error stay in the list.
  const Status s =
      &element == &kF64
          ? read_f64_list(in, element, run)
          : for_each_element(in, [&] { return read_plain_element(in, element, element_size, run); });
  run.flush();
  return s;
}

namespace engine {

Status read_f64_vector(Input& in, std::vector<double>& list) {
  list.clear();
  PlainRun run(&list, sizeof(double), &ListCodec<double>::append_run);
  const Status s = read_f64_list(in, kF64, run);
  run.flush();
  return s;
}

}  // namespace engine

void write_list(Emitter& out, const TypeCodec& element, const void* list, std::size_t size,
                const void* (*at)(const void* list, std::size_t index)) {
  out.begin_array();
  if (&element == &kF64 && size != 0) {
    // A list of f64 is a std::vector<double>: its elements lie side by side.
    const auto* items = static_cast<const double*>(at(list, 0));
    for (std::size_t i = 0; i < size && !out.failed(); ++i) out.f64(items[i]);
  } else {
    for (std::size_t i = 0; i < size && !out.failed(); ++i) element.write(element, out, at(list, i));
  }
  out.end_array();
}

std::uint64_t list_length(const TypeCodec& element, const void* list, std::size_t size,
                          const void* (*at)(const void* list, std::size_t index)) {
  std::uint64_t bytes = 2 + (size > 0 ? size - 1 : 0);  // brackets and commas
  for (std::size_t i = 0; i < size; ++i) bytes += value_length(element, at(list, i));
  return bytes;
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
