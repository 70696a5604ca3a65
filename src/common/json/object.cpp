#include "common/json/object.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "common/internal_fault.h"
#include "common/json/value.h"

namespace qo::json {

namespace {

// Orders keys by their unsigned bytes. Most keys differ in the first byte, which is compared
// here before the full comparison (std::string_view's, which also orders bytes as unsigned).
bool key_before(std::string_view a, std::string_view b) {
  if (!a.empty() && !b.empty() && a[0] != b[0])
    return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
  return a < b;
}

bool key_less(const Object::Member& member, std::string_view key) { return key_before(member.key, key); }

// A member's place in key order: the first eight bytes of its key as a big-endian number
// (shorter keys padded with zeros), which orders most keys without reading them again.
struct Ranked {
  std::uint64_t prefix;
  std::size_t position;
};

// Sorts by key, stably: insertion sort for the few members most objects have (no
// allocation), a merge sort beyond that.
void sort_ranked(std::span<Ranked> ranked, std::span<const Object::Member> members) {
  const auto less = [&](const Ranked& a, const Ranked& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    return members[a.position].key.view() < members[b.position].key.view();
  };
  if (ranked.size() > 32) {
    std::stable_sort(ranked.begin(), ranked.end(), less);
    return;
  }
  for (std::size_t i = 1; i < ranked.size(); ++i) {
    const Ranked moving = ranked[i];
    std::size_t j = i;
    for (; j > 0 && less(moving, ranked[j - 1]); --j) ranked[j] = ranked[j - 1];
    ranked[j] = moving;
  }
}

}  // namespace

Object::Object(std::initializer_list<Member> members) {
  members_.reserve(members.size());
  for (const Member& member : members) emplace(member.key.view(), member.value);
}

std::size_t Object::key_order(std::span<const Member> members, std::size_t* order) {
  Ranked small[32];
  std::unique_ptr<Ranked[]> large;
  Ranked* ranked = small;
  if (members.size() > std::size(small)) {
    large = std::make_unique_for_overwrite<Ranked[]>(members.size());
    ranked = large.get();
  }
  bool ordered = true;  // strictly, so that no key repeats
  for (std::size_t i = 0; i < members.size(); ++i) {
    ranked[i] = Ranked{members[i].key.leading_bytes(), i};
    if (i > 0 && ordered && ranked[i - 1].prefix >= ranked[i].prefix)
      ordered = ranked[i - 1].prefix == ranked[i].prefix && members[i - 1].key.view() < members[i].key.view();
  }
  if (!ordered) sort_ranked(std::span<Ranked>(ranked, members.size()), members);
  // Within a run of one key the input order is kept, so the run's last member is the last read.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const bool last_of_key = ordered || i + 1 == members.size() || ranked[i].prefix != ranked[i + 1].prefix ||
                             members[ranked[i].position].key != members[ranked[i + 1].position].key;
    if (last_of_key) order[kept++] = ranked[i].position;
  }
  return kept;
}

Object Object::from_members(std::span<Member> members) {
  // Positions are sorted rather than members, so each member moves once.
  Positions positions(members.size());
  std::size_t* order = positions.data();
  const std::size_t kept = key_order(members, order);
  Object out;
  out.members_.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) out.members_.push_back(std::move(members[order[i]]));
  return out;
}

void Object::clear() noexcept { members_.clear(); }

void Object::reserve(std::size_t count) { members_.reserve(count); }

Object::Slot Object::locate(std::string_view key) const {
  // Members mostly arrive in key order, so the end is checked first.
  if (members_.empty() || key_before(members_.back().key, key)) return Slot{members_.size(), false};
  const auto it = std::lower_bound(members_.begin(), members_.end(), key, key_less);
  return Slot{static_cast<std::size_t>(it - members_.begin()), it->key == key};
}

Object::iterator Object::find(std::string_view key) {
  const Slot slot = locate(key);
  return slot.found ? at_index(slot.index) : end();
}

Object::const_iterator Object::find(std::string_view key) const {
  const Slot slot = locate(key);
  return slot.found ? const_iterator(members_.data() + slot.index) : end();
}

bool Object::contains(std::string_view key) const { return locate(key).found; }

Value& Object::at(std::string_view key) {
  const Slot slot = locate(key);
  if (!slot.found) throw InternalFault("JSON object has no member \"" + std::string(key) + "\"");
  return members_[slot.index].value;
}

const Value& Object::at(std::string_view key) const { return const_cast<Object&>(*this).at(key); }

Value& Object::operator[](std::string_view key) {
  const Slot slot = locate(key);
  if (slot.found) return members_[slot.index].value;
  return insert_at(slot.index, String(key), Value())->second;
}

Object::iterator Object::insert_at(std::size_t index, String&& key, Value&& value) {
  if (index == members_.size())
    members_.push_back(Member{std::move(key), std::move(value)});
  else
    members_.insert(members_.begin() + index, Member{std::move(key), std::move(value)});
  return at_index(index);
}

std::pair<Object::iterator, bool> Object::emplace(std::string_view key, Value value) {
  const Slot slot = locate(key);
  if (slot.found) return {at_index(slot.index), false};
  return {insert_at(slot.index, String(key), std::move(value)), true};
}

std::pair<Object::iterator, bool> Object::emplace_key(String&& key, Value&& value) {
  const Slot slot = locate(key);
  if (slot.found) return {at_index(slot.index), false};
  return {insert_at(slot.index, std::move(key), std::move(value)), true};
}

std::pair<Object::iterator, bool> Object::try_emplace(std::string_view key) { return emplace(key, Value()); }

std::pair<Object::iterator, bool> Object::insert(Member member) {
  return emplace_key(std::move(member.key), std::move(member.value));
}

std::pair<Object::iterator, bool> Object::insert_or_assign(std::string_view key, Value value) {
  const Slot slot = locate(key);
  if (slot.found) {
    members_[slot.index].value = std::move(value);
    return {at_index(slot.index), false};
  }
  return {insert_at(slot.index, String(key), std::move(value)), true};
}

Object::iterator Object::emplace_hint(const_iterator, std::string_view key, Value value) {
  return emplace(key, std::move(value)).first;
}

Object::iterator Object::try_emplace(const_iterator, std::string_view key) { return try_emplace(key).first; }

std::size_t Object::erase(std::string_view key) {
  const Slot slot = locate(key);
  if (!slot.found) return 0;
  members_.erase(members_.begin() + slot.index);
  return 1;
}

Object::iterator Object::erase(const_iterator position) {
  const std::size_t index = static_cast<std::size_t>(position.at_ - members_.data());
  members_.erase(members_.begin() + index);
  return at_index(index);
}

bool operator==(const Object& a, const Object& b) {
  if (a.members_.size() != b.members_.size()) return false;
  for (std::size_t i = 0; i < a.members_.size(); ++i)
    if (a.members_[i].key != b.members_[i].key || !(a.members_[i].value == b.members_[i].value)) return false;
  return true;
}

}  // namespace qo::json
