#include "edit/core/json_to_any.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "edit/core/edit_errors.h"

namespace qo::edit {
namespace {

constexpr std::int64_t kLargestExactInteger = 9007199254740991;

AnyResult number_to_any(const json::Number& number) {
  std::int64_t n = 0;
  switch (number.kind) {
    case json::Number::Kind::F64: return crdt::Any::number(number.f);
    case json::Number::Kind::I64: n = number.i; break;
    case json::Number::Kind::U64:
      if (number.u > static_cast<std::uint64_t>(INT64_MAX)) {
        return std::unexpected(UnholdableNumberError{number.u});
      }
      n = static_cast<std::int64_t>(number.u);
      break;
  }
  if (n >= -kLargestExactInteger && n <= kLargestExactInteger) {
    return crdt::Any::number(static_cast<double>(n));
  }
  return crdt::Any::integer(n);
}

AnyResult scalar_to_any(const json::Value& value) {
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

std::string UnholdableNumberError::message() const {
  return "JSON number " + std::to_string(number) + " exceeds the " + kCrdtName + " integer range";
}

// The conversion's work list: (slot to fill, value to fill it from), last in first out. Its first
// entries live on the native stack, as most payloads need only a few; deeper ones spill to the heap.
class ConversionWork {
 public:
  using Item = std::pair<crdt::Any*, const json::Value*>;
  bool empty() const { return used_ == 0; }
  void push(crdt::Any* slot, const json::Value* source) {
    if (used_ < kOnStack) {
      on_stack_[used_] = Slot{slot, source};
    } else {
      spilled_.emplace_back(slot, source);
    }
    ++used_;
  }
  Item pop() {
    --used_;
    if (used_ < kOnStack) return {on_stack_[used_].target, on_stack_[used_].source};
    Item item = spilled_.back();
    spilled_.pop_back();
    return item;
  }

 private:
  static constexpr std::size_t kOnStack = 64;
  // Plain slots, left unset until pushed: a pair's constructor would clear all of them on every
  // conversion, most of which push a few.
  struct Slot {
    crdt::Any* target;
    const json::Value* source;
  };
  std::array<Slot, kOnStack> on_stack_;
  std::vector<Item> spilled_;
  std::size_t used_ = 0;
};

namespace {

// Lays values out as ordinary ones, on the heap; ValueArena lays them out in its arena.
struct OrdinaryLayout {
  crdt::Any text(std::string_view text) { return crdt::Any::text(text); }
  json::String key(std::string_view key) { return json::String(key); }
  std::pair<crdt::Any, std::span<crdt::Any>> array(std::size_t count) {
    crdt::AnyArray items(count);
    const std::span<crdt::Any> slots(items.data(), count);
    return {crdt::Any::array(std::move(items)), slots};
  }
  std::pair<crdt::Any, std::span<crdt::AnyMap::Entry>> map(std::size_t count) {
    json::List<crdt::AnyMap::Entry> entries(count);
    const std::span<crdt::AnyMap::Entry> slots(entries.data(), count);
    return {crdt::Any::map(crdt::AnyMap::over(std::move(entries))), slots};
  }
};

enum class NullMembers : std::uint8_t { Keep, Drop };

std::size_t kept_member_count(const json::Object& members, NullMembers nulls) {
  if (nulls == NullMembers::Keep) return members.size();
  std::size_t count = 0;
  for (const auto& [key, member] : members) count += member.is_null() ? 0 : 1;
  return count;
}

// Containers are laid out first, their members null, and filled from a work list, so depth costs
// no native stack; their slots stay put because no container is resized once laid out. Members are
// pushed last to first, so they are filled in document order and the first number refused is the
// first in the value. A JSON object's keys are already unique and in byte order, as a map's must
// be, so they are laid out as they stand.
template <class Layout>
AnyResult convert(const json::Value& value, Layout& layout,
                                              NullMembers nulls = NullMembers::Keep) {
  if (value.is_string()) return layout.text(value.as_string());
  if (!value.is_array() && !value.is_object()) return scalar_to_any(value);
  crdt::Any root;
  ConversionWork work;
  work.push(&root, &value);
  while (!work.empty()) {
    auto [target, source] = work.pop();
    if (source->is_string()) {
      *target = layout.text(source->as_string());
    } else if (source->is_array()) {
      const json::Array& items = source->as_array();
      auto [array, slots] = layout.array(items.size());
      *target = std::move(array);
      for (std::size_t i = items.size(); i-- > 0;) work.push(&slots[i], &items[i]);
    } else if (source->is_object()) {
      const json::Object& members = source->as_object();
      auto [map, entries] = layout.map(kept_member_count(members, nulls));
      *target = std::move(map);
      std::size_t i = 0;
      for (const auto& [key, member] : members)
        if (nulls == NullMembers::Keep || !member.is_null()) entries[i++].key = layout.key(key.view());
      for (std::size_t j = members.size(); j-- > 0;) {
        const json::Value& member = (members.begin() + static_cast<std::ptrdiff_t>(j))->second;
        if (nulls == NullMembers::Drop && member.is_null()) continue;
        work.push(&entries[--i].value, &member);
      }
    } else {
      auto converted = scalar_to_any(*source);
      if (!converted) return std::unexpected(std::move(converted.error()));
      *target = std::move(*converted);
    }
  }
  return root;
}

}  // namespace

AnyResult json_to_any(const json::Value& value) {
  OrdinaryLayout layout;
  return convert(value, layout);
}

AnyResult json_to_any(const json::Value& value, crdt::ValueArena& values) {
  return convert(value, values);
}

AnyResult json_to_any_without_nulls(const json::Value& value) {
  OrdinaryLayout layout;
  return convert(value, layout, NullMembers::Drop);
}

AnyResult json_to_any_without_nulls(const json::Value& value, crdt::ValueArena& values) {
  return convert(value, values, NullMembers::Drop);
}

AnyResult json_to_any_without_nulls(const json::Object& members, crdt::ValueArena& values) {
  auto [map, entries] = values.map(kept_member_count(members, NullMembers::Drop));
  std::size_t i = 0;
  for (const auto& [key, member] : members) {
    if (member.is_null()) continue;
    auto converted = convert(member, values, NullMembers::Drop);
    if (!converted) return std::unexpected(std::move(converted.error()));
    entries[i].key = values.key(key.view());
    entries[i++].value = std::move(*converted);
  }
  return std::move(map);
}

}  // namespace qo::edit
