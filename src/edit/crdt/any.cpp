/*
 * Builds, copies, compares and destroys the plain values of the editing document, and keeps the
 * sorted entry lists of plain maps. A value starts out null and gets its kind together with the
 * matching union member; from then on the kind decides which member may be read, copied or
 * destroyed. Copying, comparing and releasing go through nested arrays and maps with a work list,
 * so depth costs heap and not call stack. Map look-ups, changes and comparisons rest on keys being
 * unique and ascending.
 */
#include "edit/crdt/any.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "common/internal_fault.h"

namespace qo::crdt {

namespace {

// Never returns, so an accessor reads its union member only when the kind matched. Integers and
// numbers do not convert: as_number() on an integer ends here.
[[noreturn]] void wrong_kind(const char* wanted) {
  throw InternalFault(std::string("crdt value read as ") + wanted + " is of another kind");
}

}  // namespace

Any Any::undefined() {
  Any value;
  value.kind_ = Kind::Undefined;
  return value;
}

Any Any::boolean(bool flag) {
  Any value;
  value.kind_ = Kind::Boolean;
  value.boolean_ = flag;
  return value;
}

Any Any::number(double number) {
  Any value;
  value.kind_ = Kind::Number;
  value.number_ = number;
  return value;
}

Any Any::integer(std::int64_t integer) {
  Any value;
  value.kind_ = Kind::Integer;
  value.integer_ = integer;
  return value;
}

Any Any::text(std::string_view text) {
  Any value;
  // The text is constructed in place, since the union member does not exist yet, and the kind is
  // set only afterwards: if the construction throws, the value is still null and its destructor
  // leaves the unbuilt text alone.
  new (&value.text_) AnyText(text);
  value.kind_ = Kind::Text;
  return value;
}

Any Any::bytes(std::vector<std::uint8_t> bytes) {
  Any value;
  // A pointer keeps the value at 24 bytes. The vector belongs to this value until release()
  // deletes it or a move hands it on.
  value.bytes_ = new std::vector<std::uint8_t>(std::move(bytes));
  value.kind_ = Kind::Bytes;
  return value;
}

Any Any::array(AnyArray items) {
  Any value;
  new (&value.array_) AnyArray(std::move(items));
  value.kind_ = Kind::Array;
  return value;
}

Any Any::map(AnyMap entries) {
  Any value;
  new (&value.map_) AnyMap(std::move(entries));
  value.kind_ = Kind::Map;
  return value;
}

// Moves the direct children of an array or map that hold containers out into `pending`, so that
// destroying it recurses no further.
// Held members free nothing, so they stay where they are.
void Any::move_children_to(std::vector<Any>& pending) noexcept {
  auto frees_containers = [](const Any& value) {
    return (value.kind_ == Kind::Array || value.kind_ == Kind::Map) && !value.held_;
  };
  if (kind_ == Kind::Array) {
    for (Any& item : array_) {
      if (frees_containers(item)) pending.push_back(std::move(item));
    }
  } else if (kind_ == Kind::Map) {
    for (AnyMap::Entry& entry : map_.entries()) {
      if (frees_containers(entry.value)) pending.push_back(std::move(entry.value));
    }
  }
}

bool Any::has_nested_containers() const noexcept {
  auto is_container = [](const Any& value) {
    return (value.kind_ == Kind::Array || value.kind_ == Kind::Map) && !value.held_;
  };
  if (kind_ == Kind::Array) return std::any_of(array_.begin(), array_.end(), is_container);
  for (const AnyMap::Entry& entry : map_.entries()) {
    if (is_container(entry.value)) return true;
  }
  return false;
}

// Frees what the value owns and leaves it null. For [[[1]]] the middle array goes to `pending`
// first; when it is taken off, the innermost one is moved to `pending` in turn, so each array is
// destroyed with no array left inside it.
void Any::release() noexcept {
  switch (kind_) {
    case Kind::Text:
      text_.~AnyText();
      break;
    case Kind::Bytes:
      delete bytes_;
      break;
    case Kind::Array:
    case Kind::Map: {
      if (has_nested_containers()) {
        std::vector<Any> pending;
        move_children_to(pending);
        while (!pending.empty()) {
          // Taken out of the list before its children are added, because adding them may
          // reallocate `pending`. It is destroyed at the end of each round, already emptied of
          // containers.
          Any nested = std::move(pending.back());
          pending.pop_back();
          nested.move_children_to(pending);
        }
      }
      // The members now hold no container: destroying them recurses no further than their texts.
      if (kind_ == Kind::Array) {
        array_.~AnyArray();
      } else {
        map_.~AnyMap();
      }
      break;
    }
    default:
      break;
  }
  kind_ = Kind::Null;
}

// Copies `source` into `target` (null on entry) level by level: containers are laid out with
// null members first and filled from a work list, whose pointers stay valid because no
// container is resized after it was laid out. Scalars and texts, most copies, need no work list.
void copy_into(Any& target, const Any& source) {
  switch (source.kind_) {
    case Any::Kind::Array:
    case Any::Kind::Map:
      break;
    case Any::Kind::Text:
      target = Any::text(source.text_.view());
      return;
    case Any::Kind::Bytes:
      target = Any::bytes(*source.bytes_);
      return;
    default:
      // The bytes of a scalar are the whole value, and a null target has nothing to lose by being
      // overwritten. The copied held flag is cleared because a copy is never held.
      std::memcpy(static_cast<void*>(&target), static_cast<const void*>(&source), sizeof(Any));
      target.held_ = false;
      return;
  }
  std::vector<std::pair<Any*, const Any*>> work{{&target, &source}};
  while (!work.empty()) {
    auto [to, from] = work.back();
    work.pop_back();
    switch (from->kind_) {
      case Any::Kind::Text:
        *to = Any::text(from->text_.view());
        break;
      case Any::Kind::Bytes:
        *to = Any::bytes(*from->bytes_);
        break;
      case Any::Kind::Array: {
        *to = Any::array(AnyArray(from->array_.size()));
        // Taken from the value in its final place, after the assignment, so that the addresses put
        // on the work list are those of the members that stay.
        AnyArray& items = to->array_;
        for (std::size_t i = 0; i < items.size(); ++i) work.emplace_back(&items[i], &from->array_[i]);
        break;
      }
      case Any::Kind::Map: {
        // The source's keys are already unique and in order: they are laid out as they stand.
        const auto source_entries = from->map_.entries();
        AnyMap laid_out;
        laid_out.entries_.reserve(source_entries.size());
        for (const AnyMap::Entry& entry : source_entries) laid_out.entries_.push_back({entry.key, Any()});
        *to = Any::map(std::move(laid_out));
        auto target_entries = to->map_.entries();
        for (std::size_t i = 0; i < target_entries.size(); ++i) {
          work.emplace_back(&target_entries[i].value, &source_entries[i].value);
        }
        break;
      }
      default:
        std::memcpy(static_cast<void*>(to), static_cast<const void*>(from), sizeof(Any));
        to->held_ = false;
        break;
    }
  }
}

Any::Any(const Any& other) { copy_into(*this, other); }

Any& Any::operator=(const Any& other) {
  if (this != &other) {
    // The copy is finished before this value lets go of anything, so `other` may be one of its own
    // members, and a copy that throws leaves this value as it was.
    Any copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Any& Any::operator=(Any&& other) noexcept {
  if (this != &other) {
    Any old(std::move(*this));  // `other` may live inside this value: it goes only afterwards
    relocate_from(other);
  }
  return *this;
}

bool Any::as_boolean() const {
  if (kind_ != Kind::Boolean) wrong_kind("boolean");
  return boolean_;
}

double Any::as_number() const {
  if (kind_ != Kind::Number) wrong_kind("number");
  return number_;
}

std::int64_t Any::as_integer() const {
  if (kind_ != Kind::Integer) wrong_kind("integer");
  return integer_;
}

// The view points into the value itself for a text short enough to be held inline, so it must not
// be used after the value is moved, changed or destroyed.
std::string_view Any::as_text() const {
  if (kind_ != Kind::Text) wrong_kind("text");
  return text_.view();
}

const std::vector<std::uint8_t>& Any::as_bytes() const {
  if (kind_ != Kind::Bytes) wrong_kind("bytes");
  return *bytes_;
}

const AnyArray& Any::as_array() const {
  if (kind_ != Kind::Array) wrong_kind("array");
  return array_;
}

// A held container handed out for writing is held no longer: what the caller adds then lives on
// the heap and goes with the value (its held members still free nothing).
AnyArray& Any::as_array() {
  if (kind_ != Kind::Array) wrong_kind("array");
  held_ = false;
  return array_;
}

const AnyMap& Any::as_map() const {
  if (kind_ != Kind::Map) wrong_kind("map");
  return map_;
}

AnyMap& Any::as_map() {
  if (kind_ != Kind::Map) wrong_kind("map");
  held_ = false;
  return map_;
}

namespace {

// Stops at the first difference found. `nan_equals_nan` reaches nested numbers too: [NaN] equals
// [NaN] only when it is true.
bool equal_values(const Any& a, const Any& b, bool nan_equals_nan) {
  std::vector<std::pair<const Any*, const Any*>> work{{&a, &b}};
  while (!work.empty()) {
    auto [x, y] = work.back();
    work.pop_back();
    if (x->kind() != y->kind()) return false;
    switch (x->kind()) {
      case Any::Kind::Null:
      case Any::Kind::Undefined:
        break;
      case Any::Kind::Boolean:
        if (x->as_boolean() != y->as_boolean()) return false;
        break;
      case Any::Kind::Number: {
        const double p = x->as_number();
        const double q = y->as_number();
        if (!(p == q || (nan_equals_nan && std::isnan(p) && std::isnan(q)))) return false;
        break;
      }
      case Any::Kind::Integer:
        if (x->as_integer() != y->as_integer()) return false;
        break;
      case Any::Kind::Text:
        if (x->as_text() != y->as_text()) return false;
        break;
      case Any::Kind::Bytes:
        if (x->as_bytes() != y->as_bytes()) return false;
        break;
      case Any::Kind::Array: {
        const AnyArray& p = x->as_array();
        const AnyArray& q = y->as_array();
        if (p.size() != q.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i) work.emplace_back(&p[i], &q[i]);
        break;
      }
      case Any::Kind::Map: {
        auto p = x->as_map().entries();
        auto q = y->as_map().entries();
        if (p.size() != q.size()) return false;
        // Both maps keep their keys in ascending order, so equal maps have the same key at each
        // position and no look-up is needed: {a, c} against {b, c} fails at index 0.
        for (std::size_t i = 0; i < p.size(); ++i) {
          if (p[i].key != q[i].key) return false;
          work.emplace_back(&p[i].value, &q[i].value);
        }
        break;
      }
    }
  }
  return true;
}

}  // namespace

bool operator==(const Any& a, const Any& b) { return equal_values(a, b, false); }

bool equal_with_nan(const Any& a, const Any& b) { return equal_values(a, b, true); }

bool operator==(const AnyMap& a, const AnyMap& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a.entries_[i].key != b.entries_[i].key || !(a.entries_[i].value == b.entries_[i].value)) return false;
  }
  return true;
}

// Neither sorts nor checks the entries: with keys out of order lower_bound() could miss some, and
// set() could add a key a second time.
AnyMap AnyMap::over(json::List<Entry> entries) noexcept {
  AnyMap map;
  map.entries_ = std::move(entries);
  return map;
}

AnyMap::AnyMap(std::initializer_list<std::pair<std::string_view, Any>> entries) {
  for (const auto& [key, value] : entries) set(key, value);
}

// Gives a position to insert at as well as to look at: with keys b and d, c gives 1 and e gives 2,
// the size, so callers check the range before reading the entry.
std::size_t AnyMap::lower_bound(std::string_view key) const {
  const Entry* found = std::lower_bound(entries_.begin(), entries_.end(), key,
                                        [](const Entry& entry, std::string_view k) { return entry.key.view() < k; });
  return static_cast<std::size_t>(found - entries_.begin());
}

namespace {

// Up to this many entries a look-up scans them instead of searching: most keys differ from the one
// sought in length alone.
constexpr std::size_t kAnyMapScanLimit = 12;

}  // namespace

// With up to 12 entries the lengths are compared before the bytes; from 13 on the search is
// binary.
const Any* AnyMap::find(std::string_view key) const {
  if (entries_.size() <= kAnyMapScanLimit) {
    for (const Entry& entry : entries_) {
      if (entry.key.size() == key.size() && entry.key.view() == key) return &entry.value;
    }
    return nullptr;
  }
  const std::size_t at = lower_bound(key);
  return at < entries_.size() && entries_[at].key.view() == key ? &entries_[at].value : nullptr;
}

// Borrowed entries are copied first, even if the key is then not found, because the caller may
// write through the pointer.
Any* AnyMap::find(std::string_view key) {
  own_entries();
  return const_cast<Any*>(static_cast<const AnyMap*>(this)->find(key));
}

void AnyMap::set(std::string_view key, Any value) {
  own_entries();
  // Keys mostly arrive in order: a key past the last one is appended without a search.
  if (entries_.empty() || entries_.back().key.view() < key) {
    entries_.push_back(Entry{AnyText(key), std::move(value)});
    return;
  }
  // Reached when the key is not past the last one. With keys b and d, setting d finds index 1 and
  // replaces the value, while c also gives index 1 but is inserted there, before d.
  const std::size_t at = lower_bound(key);
  if (at < entries_.size() && entries_[at].key.view() == key) {
    entries_[at].value = std::move(value);
  } else {
    entries_.insert(entries_.begin() + at, Entry{AnyText(key), std::move(value)});
  }
}

bool AnyMap::erase(std::string_view key) {
  const std::size_t at = lower_bound(key);
  if (at >= entries_.size() || entries_[at].key.view() != key) return false;
  entries_.erase(entries_.begin() + at);
  return true;
}

}  // namespace qo::crdt
