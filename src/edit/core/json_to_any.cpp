#include "edit/core/json_to_any.h"

#include <array>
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

// The conversion's work list: (slot to fill, value to fill it from), last in first out. Its first
// entries live on the native stack, as most payloads need only a few; deeper ones spill to the heap.
class ConversionWork {
 public:
  using Item = std::pair<crdt::Any*, const json::Value*>;
  bool empty() const { return used_ == 0; }
  void push(crdt::Any* slot, const json::Value* source) {
    if (used_ < kOnStack) {
      on_stack_[used_] = {slot, source};
    } else {
      spilled_.emplace_back(slot, source);
    }
    ++used_;
  }
  Item pop() {
    --used_;
    if (used_ < kOnStack) return on_stack_[used_];
    Item item = spilled_.back();
    spilled_.pop_back();
    return item;
  }

 private:
  static constexpr std::size_t kOnStack = 64;
  std::array<Item, kOnStack> on_stack_;
  std::vector<Item> spilled_;
  std::size_t used_ = 0;
};

// Containers are laid out first, their members null, and filled from a work list, so depth costs
// no native stack; their slots stay put because no container is resized once laid out. Members are
// pushed last to first, so they are filled in document order and the first number refused is the
// first in the value. A JSON object's keys are already unique and in byte order, as a map's are.
std::expected<crdt::Any, std::string> json_to_any(const json::Value& value) {
  if (!value.is_array() && !value.is_object()) return scalar_to_any(value);
  crdt::Any root;
  ConversionWork work;
  work.push(&root, &value);
  while (!work.empty()) {
    auto [target, source] = work.pop();
    if (source->is_array()) {
      const json::Array& items = source->as_array();
      *target = crdt::Any::array(crdt::AnyArray(items.size()));
      crdt::AnyArray& slots = target->as_array();
      for (std::size_t i = items.size(); i-- > 0;) work.push(&slots[i], &items[i]);
    } else if (source->is_object()) {
      const json::Object& members = source->as_object();
      crdt::AnyMap laid_out;
      laid_out.reserve(members.size());
      for (const auto& [key, member] : members) laid_out.set(std::string(key.view()), crdt::Any());
      *target = crdt::Any::map(std::move(laid_out));
      crdt::AnyMap& map = target->as_map();
      auto slots = map.entries();
      for (std::size_t i = members.size(); i-- > 0;) {
        const auto& [key, member] = *(members.begin() + static_cast<std::ptrdiff_t>(i));
        // Slot i holds member i whenever the keys came in order, as they do.
        crdt::Any* slot = i < slots.size() && slots[i].key == key.view() ? &slots[i].value : map.find(key.view());
        work.push(slot, &member);
      }
    } else {
      auto converted = scalar_to_any(*source);
      if (!converted) return std::unexpected(std::move(converted.error()));
      *target = std::move(*converted);
    }
  }
  return root;
}

// As above, with every text, array and map laid out in the arena. An object's keys are unique and
// in byte order, as a map's must be, so they are laid out as they stand.
std::expected<crdt::Any, std::string> json_to_any(const json::Value& value, crdt::ValueArena& values) {
  if (value.is_string()) return values.text(value.as_string());
  if (!value.is_array() && !value.is_object()) return scalar_to_any(value);
  crdt::Any root;
  ConversionWork work;
  work.push(&root, &value);
  while (!work.empty()) {
    auto [target, source] = work.pop();
    if (source->is_string()) {
      *target = values.text(source->as_string());
    } else if (source->is_array()) {
      const json::Array& items = source->as_array();
      auto [array, slots] = values.array(items.size());
      *target = std::move(array);
      for (std::size_t i = items.size(); i-- > 0;) work.push(&slots[i], &items[i]);
    } else if (source->is_object()) {
      const json::Object& members = source->as_object();
      auto [map, entries] = values.map(members.size());
      *target = std::move(map);
      std::size_t i = 0;
      for (const auto& [key, member] : members) entries[i++].key = values.key(key.view());
      for (std::size_t j = members.size(); j-- > 0;) {
        work.push(&entries[j].value, &(members.begin() + static_cast<std::ptrdiff_t>(j))->second);
      }
    } else {
      auto converted = scalar_to_any(*source);
      if (!converted) return std::unexpected(std::move(converted.error()));
      *target = std::move(*converted);
    }
  }
  return root;
}

}  // namespace qo::edit
