#include "common/json/object.h"

#include <algorithm>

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

bool strictly_ordered(std::span<const Object::Member> members) {
  for (std::size_t i = 1; i < members.size(); ++i)
    if (!key_before(members[i - 1].key, members[i].key)) return false;
  return true;
}

// Sorts positions of `members` by key, stably: insertion sort for the few members most objects
// have (no allocation), a merge sort beyond that.
void sort_positions(std::span<std::size_t> order, std::span<const Object::Member> members) {
  const auto less = [&](std::size_t a, std::size_t b) { return key_before(members[a].key, members[b].key); };
  if (order.size() > 32) {
    std::stable_sort(order.begin(), order.end(), less);
    return;
  }
  for (std::size_t i = 1; i < order.size(); ++i) {
    const std::size_t moving = order[i];
    std::size_t j = i;
    for (; j > 0 && less(moving, order[j - 1]); --j) order[j] = order[j - 1];
    order[j] = moving;
  }
}

}  // namespace

Object::Object(std::initializer_list<Member> members) {
  members_.reserve(members.size());
  for (const Member& member : members) emplace(member.key, member.value);
}

Object Object::from_members(std::span<Member> members) {
  Object out;
  if (strictly_ordered(members)) {
    out.members_.reserve(members.size());
    std::move(members.begin(), members.end(), std::back_inserter(out.members_));
    return out;
  }
  // Positions are sorted rather than members, so each member moves once.
  std::size_t small[32];
  std::vector<std::size_t> large;
  std::span<std::size_t> order(small, members.size() <= 32 ? members.size() : 0);
  if (members.size() > 32) {
    large.resize(members.size());
    order = large;
  }
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  sort_positions(order, members);
  // Within a run of one key the input order is kept, so the run's last member is the last read.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < order.size(); ++i)
    if (i + 1 == order.size() || members[order[i]].key != members[order[i + 1]].key) order[kept++] = order[i];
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
  return insert_at(slot.index, std::string(key), Value())->second;
}

Object::iterator Object::insert_at(std::size_t index, std::string&& key, Value&& value) {
  if (index == members_.size())
    members_.push_back(Member{std::move(key), std::move(value)});
  else
    members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(index), Member{std::move(key), std::move(value)});
  return at_index(index);
}

std::pair<Object::iterator, bool> Object::emplace(std::string key, Value value) {
  const Slot slot = locate(key);
  if (slot.found) return {at_index(slot.index), false};
  return {insert_at(slot.index, std::move(key), std::move(value)), true};
}

std::pair<Object::iterator, bool> Object::try_emplace(std::string key) { return emplace(std::move(key), Value()); }

std::pair<Object::iterator, bool> Object::insert(Member member) {
  return emplace(std::move(member.key), std::move(member.value));
}

std::pair<Object::iterator, bool> Object::insert_or_assign(std::string key, Value value) {
  const Slot slot = locate(key);
  if (slot.found) {
    members_[slot.index].value = std::move(value);
    return {at_index(slot.index), false};
  }
  return {insert_at(slot.index, std::move(key), std::move(value)), true};
}

Object::iterator Object::emplace_hint(const_iterator, std::string key, Value value) {
  return emplace(std::move(key), std::move(value)).first;
}

Object::iterator Object::try_emplace(const_iterator, std::string key) { return try_emplace(std::move(key)).first; }

std::size_t Object::erase(std::string_view key) {
  const Slot slot = locate(key);
  if (!slot.found) return 0;
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(slot.index));
  return 1;
}

Object::iterator Object::erase(const_iterator position) {
  const std::size_t index = static_cast<std::size_t>(position.at_ - members_.data());
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(index));
  return at_index(index);
}

bool operator==(const Object& a, const Object& b) {
  if (a.members_.size() != b.members_.size()) return false;
  for (std::size_t i = 0; i < a.members_.size(); ++i)
    if (a.members_[i].key != b.members_[i].key || !(a.members_[i].value == b.members_[i].value)) return false;
  return true;
}

}  // namespace qo::json
