#include "common/json/object.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "common/internal_fault.h"
#include "common/json/value.h"

namespace qo::json {

namespace {

// A member's place in key order: the first eight bytes of its key as a big-endian number
// (shorter keys padded with zeros), which orders most keys without reading them again.
struct Ranked {
  std::uint64_t prefix;
  std::size_t position;
};

// Orders two keys whose first eight bytes (zero padded) agree as their whole bytes do: when
// either is at most eight bytes long it is the start of the other, so the shorter sorts first;
// otherwise their tails decide.
int compare_tied_keys(const String& a, const String& b) {
  const std::size_t a_size = a.size();
  const std::size_t b_size = b.size();
  if (a_size <= 8 || b_size <= 8) return a_size < b_size ? -1 : (a_size > b_size ? 1 : 0);
  return a.view().substr(8).compare(b.view().substr(8));
}

// Sorts by key, stably (a key's members keep their input order): insertion sort for the few
// members most objects have, an introsort beyond that, neither allocating.
void sort_ranked(std::span<Ranked> ranked, std::span<const Object::Member> members) {
  const auto less = [&](const Ranked& a, const Ranked& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    const int order = compare_tied_keys(members[a.position].key, members[b.position].key);
    return order != 0 ? order < 0 : a.position < b.position;
  };
  if (ranked.size() > 16) {
    std::sort(ranked.begin(), ranked.end(), less);
    return;
  }
  for (std::size_t i = 1; i < ranked.size(); ++i) {
    const Ranked moving = ranked[i];
    std::size_t j = i;
    for (; j > 0 && less(moving, ranked[j - 1]); --j) ranked[j] = ranked[j - 1];
    ranked[j] = moving;
  }
}

// A key being looked up. Its first eight bytes (zero padded) are kept as one word in memory
// order, for comparing short keys a word at a time, and as a big-endian number, which orders
// keys as String::leading_bytes does. Everything here stays in this file so that the search
// inlines into its callers.
struct ObjectKeyProbe {
  explicit ObjectKeyProbe(std::string_view key) noexcept : text(key) {
    const char* p = key.data();
    const std::size_t n = key.size();
    if (n >= 8) {
      std::memcpy(&head, p, 8);
      if (n > 8 && n <= String::kInlineCapacity) std::memcpy(&tail, p + n - 8, 8);
    } else if (n >= 4 && std::endian::native == std::endian::little) {
      std::uint32_t low;
      std::uint32_t high;
      std::memcpy(&low, p, 4);
      std::memcpy(&high, p + n - 4, 4);
      head = std::uint64_t{low} | (std::uint64_t{high} << (8 * (n - 4)));
      head_mask = ~(~std::uint64_t{0} << (8 * n));
    } else {
      // Byte by byte: a word in memory order whatever the machine's byte order.
      unsigned char bytes[8] = {};
      for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(p[i]);
      std::memcpy(&head, bytes, 8);
      std::memset(bytes, 0, 8);
      for (std::size_t i = 0; i < n; ++i) bytes[i] = 0xFF;
      std::memcpy(&head_mask, bytes, 8);
    }
    prefix = std::endian::native == std::endian::little ? std::byteswap(head) : head;
  }

  // Two keys whose first eight bytes (zero padded) agree: when either is at most eight bytes
  // long it is the start of the other, so the shorter sorts first; otherwise their tails decide.
  static bool tail_before(std::string_view a, std::string_view b) noexcept {
    if (a.size() <= 8 || b.size() <= 8) return a.size() < b.size();
    return a.substr(8) < b.substr(8);
  }
  // Whether this key sorts after the member's key.
  bool after(const String& member) const noexcept {
    const std::uint64_t have = member.leading_bytes();
    return have < prefix || (have == prefix && tail_before(member.view(), text));
  }
  // Whether the member's key is this key. A short key is compared a word or two at a time.
  bool matches(const String& member) const noexcept {
    const std::size_t n = text.size();
    if (n > String::kInlineCapacity)
      return member.size() == n && std::memcmp(member.data(), text.data(), n) == 0;
    if (!member.holds_inline(n)) return false;
    std::uint64_t word;
    std::memcpy(&word, member.inline_block(), 8);
    if (n <= 8) return (word & head_mask) == head;
    if (word != head) return false;
    std::memcpy(&word, member.inline_block() + n - 8, 8);
    return word == tail;
  }

  std::string_view text;
  std::uint64_t head = 0;
  std::uint64_t head_mask = ~std::uint64_t{0};
  std::uint64_t tail = 0;  // the last eight bytes of a key of 9 to 15 bytes
  std::uint64_t prefix = 0;
};

struct ObjectMemberHit {
  std::size_t index;
  bool found;
};

// Where the key is or would be inserted: a binary search whose steps compare the keys' leading
// bytes as one number and read the rest of a key only when those agree.
inline ObjectMemberHit place_in_object_members(const Object::Member* members, std::size_t size,
                                               const ObjectKeyProbe& wanted) noexcept {
  std::size_t low = 0;
  std::size_t count = size;
  while (count > 0) {
    const std::size_t half = count / 2;
    if (wanted.after(members[low + half].key)) {
      low += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return ObjectMemberHit{low, low < size && wanted.matches(members[low].key)};
}

// The member whose key is the wanted one. Most objects hold a few members: those are scanned,
// where most keys are told apart by their length alone; larger ones are searched.
inline ObjectMemberHit find_in_object_members(const Object::Member* members, std::size_t size,
                                              const ObjectKeyProbe& wanted) noexcept {
  if (size > 8) return place_in_object_members(members, size, wanted);
  for (std::size_t i = 0; i < size; ++i)
    if (wanted.matches(members[i].key)) return ObjectMemberHit{i, true};
  return ObjectMemberHit{size, false};
}

}  // namespace

Object::Object(std::initializer_list<Member> members) {
  members_.reserve(members.size());
  for (const Member& member : members) emplace(member.key.view(), member.value);
}

std::size_t Object::key_order(std::span<const Member> members, std::size_t* order) {
  Ranked small[Positions::kOnStack];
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
      ordered = ranked[i - 1].prefix == ranked[i].prefix && compare_tied_keys(members[i - 1].key, members[i].key) < 0;
  }
  if (!ordered) sort_ranked(std::span<Ranked>(ranked, members.size()), members);
  // Within a run of one key the input order is kept, so the run's last member is the last read.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < members.size(); ++i) {
    const bool last_of_key =
        ordered || i + 1 == members.size() || ranked[i].prefix != ranked[i + 1].prefix ||
        compare_tied_keys(members[ranked[i].position].key, members[ranked[i + 1].position].key) != 0;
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
  const ObjectKeyProbe wanted(key);
  // Members mostly arrive in key order, so an insert checks the end first.
  if (members_.empty() || wanted.after(members_.back().key)) return Slot{members_.size(), false};
  const ObjectMemberHit hit = place_in_object_members(members_.data(), members_.size(), wanted);
  return Slot{hit.index, hit.found};
}

Object::Slot Object::search(std::string_view key) const noexcept {
  const ObjectMemberHit hit = find_in_object_members(members_.data(), members_.size(), ObjectKeyProbe(key));
  return Slot{hit.index, hit.found};
}

Object::iterator Object::find(std::string_view key) {
  const Slot slot = search(key);
  return slot.found ? at_index(slot.index) : end();
}

Object::const_iterator Object::find(std::string_view key) const {
  const Slot slot = search(key);
  return slot.found ? const_iterator(members_.data() + slot.index) : end();
}

bool Object::contains(std::string_view key) const { return search(key).found; }

// Defined here rather than in value.cpp so that the member search is inlined into it: seeding
// and the export walk look members up by key millions of times per document.
const Value* Value::find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  const ObjectMemberHit hit =
      find_in_object_members(object_.members_.data(), object_.members_.size(), ObjectKeyProbe(key));
  return hit.found ? &object_.members_[hit.index].value : nullptr;
}

Value* Value::find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).find(key)); }

Value& Object::at(std::string_view key) {
  const Slot slot = search(key);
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
