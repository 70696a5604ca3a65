#include "edit/core/json_to_any.h"

#include <utility>
#include <vector>

#include "edit/core/edit_errors.h"

namespace qo::edit {
namespace {

constexpr std::int64_t kLargestExactInteger = 9007199254740991;

std::expected<crdt::Any, std::string> number_to_any(const json::Number& number) {
  std::int64_t n = 0;
  switch (number.kind) {
    case json::Number::Kind::F64: return crdt::Any::number(number.f);
    case json::Number::Kind::I64: n = number.i; break;
    case json::Number::Kind::U64:
      if (number.u > static_cast<std::uint64_t>(INT64_MAX)) {
        return std::unexpected(
            "JSON number " + std::to_string(number.u) + " exceeds the " + kCrdtName +
            " integer range");
      }
      n = static_cast<std::int64_t>(number.u);
      break;
  }
  if (n >= -kLargestExactInteger && n <= kLargestExactInteger) {
    return crdt::Any::number(static_cast<double>(n));
  }
  return crdt::Any::integer(n);
}

// A container being converted: its value and the next child to visit. Children are read from
// the value in place; a JSON object's keys are already unique and in byte order, as a map's are.
struct OpenContainer {
  const json::Value* source = nullptr;
  std::size_t next = 0;
  std::size_t size = 0;
  crdt::AnyArray items;
  crdt::AnyMap entries;
};

OpenContainer open_frame(const json::Value& value) {
  OpenContainer frame;
  frame.source = &value;
  if (value.is_array()) {
    frame.size = value.as_array().size();
    frame.items.reserve(frame.size);
  } else {
    frame.size = value.as_object().size();
    frame.entries.reserve(frame.size);
  }
  return frame;
}

const json::Value& child_of(const OpenContainer& frame, std::size_t index) {
  if (frame.source->is_array()) return frame.source->as_array()[index];
  return (frame.source->as_object().begin() + static_cast<std::ptrdiff_t>(index))->second;
}

crdt::Any close_frame(OpenContainer& frame) {
  if (frame.source->is_array()) return crdt::Any::array(std::move(frame.items));
  return crdt::Any::map(std::move(frame.entries));
}

void add_to(OpenContainer& frame, crdt::Any value) {
  if (frame.source->is_array()) {
    frame.items.push_back(std::move(value));
  } else {
    const auto key = (frame.source->as_object().begin() + static_cast<std::ptrdiff_t>(frame.next - 1))->first.view();
    frame.entries.set(std::string(key), std::move(value));
  }
}

std::expected<crdt::Any, std::string> scalar_to_any(const json::Value& value) {
  switch (value.kind()) {
    case json::Kind::Null: return crdt::Any();
    case json::Kind::Bool: return crdt::Any::boolean(value.as_bool());
    case json::Kind::Number: return number_to_any(value.as_number());
    case json::Kind::String: return crdt::Any::text(std::string(value.as_string()));
    default: break;
  }
  return crdt::Any();
}

}  // namespace

// Nested values are walked with a stack of open containers, so depth costs no native stack.
std::expected<crdt::Any, std::string> json_to_any(const json::Value& value) {
  if (!value.is_array() && !value.is_object()) return scalar_to_any(value);
  std::vector<OpenContainer> stack;
  stack.push_back(open_frame(value));
  while (true) {
    OpenContainer& top = stack.back();
    if (top.next == top.size) {
      crdt::Any done = close_frame(top);
      stack.pop_back();
      if (stack.empty()) return done;
      add_to(stack.back(), std::move(done));
      continue;
    }
    const json::Value& child = child_of(top, top.next++);
    if (child.is_array() || child.is_object()) {
      stack.push_back(open_frame(child));
      continue;
    }
    auto converted = scalar_to_any(child);
    if (!converted) return std::unexpected(std::move(converted.error()));
    add_to(top, std::move(*converted));
  }
}

}  // namespace qo::edit
