// The editing document's plain values as JSON: counted and converted with stacks of their own,
// since nothing bounds how deep a value nests.
#include "edit/structured/editing_value_json.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/json/emit.h"
#include "common/json/value.h"
#include "edit/structured/byte_sinks.h"

namespace qo::structured {

namespace {

using crdt::Any;

// A whole number within the signed 64-bit range, as that integer (negative zero gives 0).
bool as_whole_i64(double number, std::int64_t& whole) {
  if (!std::isfinite(number) || std::trunc(number) != number) return false;
  if (number < -9223372036854775808.0 || number >= 9223372036854775808.0) return false;
  whole = static_cast<std::int64_t>(number);
  return true;
}

// A stack whose first frames live inline, so that shallow walks allocate nothing.
template <class Frame, std::size_t Inline>
class FrameStack {
 public:
  bool empty() const { return size_ == 0; }
  Frame& top() { return size_ <= Inline ? inline_[size_ - 1] : spilled_[size_ - 1 - Inline]; }
  void push(Frame frame) {
    if (size_ < Inline) inline_[size_] = frame;
    else spilled_.push_back(frame);
    ++size_;
  }
  void pop() {
    if (size_ > Inline) spilled_.pop_back();
    --size_;
  }

 private:
  std::array<Frame, Inline> inline_{};
  std::vector<Frame> spilled_;
  std::size_t size_ = 0;
};

struct WalkFrame {
  const Any* container = nullptr;  // an array or a map
  std::size_t next = 0;            // the next element or entry to write
};
using WalkStack = FrameStack<WalkFrame, 48>;

// Writes a value that holds no other value, or opens an array or map and leaves it on `stack`.
void write_or_open(json::Emitter& out, const Any& value, WalkStack& stack) {
  switch (value.kind()) {
    case Any::Kind::Null:
    case Any::Kind::Undefined: out.null(); return;
    case Any::Kind::Boolean: out.boolean(value.as_boolean()); return;
    case Any::Kind::Number: {
      std::int64_t whole = 0;
      if (as_whole_i64(value.as_number(), whole)) out.i64(whole);
      else out.f64(value.as_number());  // non-finite numbers are written as null
      return;
    }
    case Any::Kind::Integer: out.i64(value.as_integer()); return;
    case Any::Kind::Text: out.string(value.as_text()); return;
    case Any::Kind::Bytes:
      out.begin_array();
      for (std::uint8_t byte : value.as_bytes()) out.u64(byte);
      out.end_array();
      return;
    case Any::Kind::Array: out.begin_array(); break;
    case Any::Kind::Map: out.begin_object(); break;
  }
  stack.push(WalkFrame{&value, 0});
}

void write_any(json::Emitter& out, const Any& root) {
  WalkStack stack;
  write_or_open(out, root, stack);
  while (!stack.empty()) {
    WalkFrame& frame = stack.top();
    if (const crdt::AnyArray* items = frame.container->if_array()) {
      if (frame.next == items->size()) {
        out.end_array();
        stack.pop();
        continue;
      }
      write_or_open(out, (*items)[frame.next++], stack);  // may push: `frame` is not used after
      continue;
    }
    const auto entries = frame.container->as_map().entries();
    if (frame.next == entries.size()) {
      out.end_object();
      stack.pop();
      continue;
    }
    const crdt::AnyMap::Entry& entry = entries[frame.next++];
    out.key(entry.key);
    write_or_open(out, entry.value, stack);
  }
}

// A converted array or map being filled.
struct BuildFrame {
  const Any* container = nullptr;
  std::size_t next = 0;
  json::Value built;
};

// The value of a leaf, or null with `opens` set for an array or map.
json::Value leaf_value(const Any& value, bool& opens) {
  opens = false;
  switch (value.kind()) {
    case Any::Kind::Null:
    case Any::Kind::Undefined: return json::Value();
    case Any::Kind::Boolean: return json::Value(value.as_boolean());
    case Any::Kind::Number: {
      const double number = value.as_number();
      std::int64_t whole = 0;
      if (as_whole_i64(number, whole)) return json::Value(json::Number::from_i64(whole));
      if (!std::isfinite(number)) return json::Value();
      return json::Value(json::Number::from_f64(number));
    }
    case Any::Kind::Integer: return json::Value(json::Number::from_i64(value.as_integer()));
    case Any::Kind::Text: return json::Value(std::string_view(value.as_text()));
    case Any::Kind::Bytes: {
      json::Array bytes;
      bytes.reserve(value.as_bytes().size());
      for (std::uint8_t byte : value.as_bytes()) bytes.push_back(json::Value(json::Number::from_u64(byte)));
      return json::Value(std::move(bytes));
    }
    case Any::Kind::Array:
    case Any::Kind::Map: break;
  }
  opens = true;
  return json::Value();
}

json::Value empty_container(const Any& value) {
  if (value.is(Any::Kind::Array)) {
    json::Array items;
    items.reserve(value.as_array().size());
    return json::Value(std::move(items));
  }
  json::Object members;
  members.reserve(value.as_map().size());
  return json::Value(std::move(members));
}

// Adds a finished child to the container of `parent`, under the key of the entry just taken.
void attach(BuildFrame& parent, json::Value child) {
  if (parent.built.is_array()) {
    parent.built.as_array().push_back(std::move(child));
    return;
  }
  const auto& entry = parent.container->as_map().entries()[parent.next - 1];
  parent.built.as_object().emplace(std::string_view(entry.key), std::move(child));
}

}  // namespace

void any_json_len(const Any& value, JsonByteCounter& counter) {
  json::Emitter out(counter);
  write_any(out, value);
}

json::Value any_to_json_value(const Any& root) {
  bool opens = false;
  json::Value leaf = leaf_value(root, opens);
  if (!opens) return leaf;
  std::vector<BuildFrame> stack;
  stack.push_back(BuildFrame{&root, 0, empty_container(root)});
  for (;;) {
    BuildFrame& frame = stack.back();
    const std::size_t size = frame.container->is(Any::Kind::Array) ? frame.container->as_array().size()
                                                                   : frame.container->as_map().size();
    if (frame.next == size) {
      json::Value done = std::move(frame.built);
      stack.pop_back();
      if (stack.empty()) return done;
      attach(stack.back(), std::move(done));
      continue;
    }
    const Any& child = frame.container->is(Any::Kind::Array)
                           ? frame.container->as_array()[frame.next]
                           : frame.container->as_map().entries()[frame.next].value;
    ++frame.next;
    json::Value converted = leaf_value(child, opens);
    if (opens) stack.push_back(BuildFrame{&child, 0, empty_container(child)});
    else attach(frame, std::move(converted));
  }
}

}  // namespace qo::structured
