/*
 * Gives each distinct set of formatting attributes a number, so that sets with the same content
 * share one stored map. A set is turned into a byte string that spells out its content, `by_key_`
 * finds the number for that string, and `sets_` holds the map at that index. Number 0 is the empty
 * set from construction on. Applying changes works on a copy and interns the result, so numbers
 * already given out keep their meaning.
 */
#include "edit/crdt/attribute_sets.h"

#include <bit>
#include <utility>

#include "common/internal_fault.h"

namespace qo::crdt::detail {

namespace {

void append_u64(std::string& key, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) key.push_back(static_cast<char>(value >> (8 * i)));
}

// The length in front keeps neighbours apart: ab then c and a then bc would otherwise run together
// into the same bytes.
void append_bytes(std::string& key, std::string_view bytes) {
  append_u64(key, bytes.size());
  key.append(bytes);
}

// Appends the key of `value` walking it with a work list; containers write their size first, so
// the key decodes back unambiguously and equal keys mean equal values.
void append_value_key(std::string& key, const Any& value) {
  std::vector<const Any*> work{&value};
  while (!work.empty()) {
    const Any* item = work.back();
    work.pop_back();
    key.push_back(static_cast<char>(item->kind()));
    switch (item->kind()) {
      case Any::Kind::Null:
      case Any::Kind::Undefined:
        break;
      case Any::Kind::Boolean:
        key.push_back(item->as_boolean() ? 1 : 0);
        break;
      case Any::Kind::Number:
        // The bits are written, not the numeric value, so 0.0 and -0.0 get different keys though
        // they compare equal.
        append_u64(key, std::bit_cast<std::uint64_t>(item->as_number()));
        break;
      case Any::Kind::Integer:
        append_u64(key, static_cast<std::uint64_t>(item->as_integer()));
        break;
      case Any::Kind::Text:
        append_bytes(key, item->as_text());
        break;
      case Any::Kind::Bytes: {
        const auto& bytes = item->as_bytes();
        append_bytes(key, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        break;
      }
      case Any::Kind::Array: {
        const AnyArray& items = item->as_array();
        append_u64(key, items.size());
        // Pushed in reverse because the list is taken from its end: item 0, with all it contains,
        // is written before item 1.
        for (auto it = items.rbegin(); it != items.rend(); ++it) work.push_back(&*it);
        break;
      }
      case Any::Kind::Map: {
        auto entries = item->as_map().entries();
        append_u64(key, entries.size());
        for (const auto& entry : entries) append_bytes(key, entry.key);
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) work.push_back(&it->value);
        break;
      }
    }
  }
}

}  // namespace

std::string value_key(const Any& value) {
  std::string key;
  append_value_key(key, value);
  return key;
}

AttributeSets::AttributeSets(ValueArena& values) : values_(values) {
  sets_.emplace_back();
  // Registered under the key of an empty map, so that intern() of an empty set also finds 0.
  by_key_.emplace(value_key(Any::map(AnyMap())), 0);
}

std::uint32_t AttributeSets::intern(AnyMap set) {
  Any value = Any::map(std::move(set));
  std::string key = value_key(value);
  if (auto found = by_key_.find(key); found != by_key_.end()) return found->second;
  if (sets_.size() >= 0xFFFFFFFEu) throw InternalFault("too many attribute sets in one document");
  const auto id = static_cast<std::uint32_t>(sets_.size());
  values_.hold(value);
  sets_.push_back(std::move(value.as_map()));
  by_key_.emplace(std::move(key), id);
  return id;
}

// The key is written straight from `attributes`, skipping nulls, as `value_key` writes it for the
// map without them; the map is copied only when the set is new.
std::uint32_t AttributeSets::intern_without_nulls(const AnyMap& attributes) {
  // Counted first because the size stands before the entries in the key: {bold: true, italic:
  // null} has 1 kept entry and the same key as {bold: true}.
  std::uint64_t kept = 0;
  for (const auto& entry : attributes) kept += entry.value.is_null() ? 0 : 1;
  if (kept == 0) return 0;
  std::string& key = scratch_key_;
  key.clear();
  key.push_back(static_cast<char>(Any::Kind::Map));
  append_u64(key, kept);
  for (const auto& entry : attributes) {
    if (!entry.value.is_null()) append_bytes(key, entry.key);
  }
  for (const auto& entry : attributes) {
    if (!entry.value.is_null()) append_value_key(key, entry.value);
  }
  if (auto found = by_key_.find(key); found != by_key_.end()) return found->second;
  AnyMap set;
  set.reserve(kept);
  for (const auto& entry : attributes) {
    if (!entry.value.is_null()) set.set(entry.key, entry.value);
  }
  return intern(std::move(set));
}

std::uint32_t AttributeSets::apply(std::uint32_t set, const AnyMap& changes) {
  AnyMap result = sets_[set];
  // A null removes its key, while another value replaces or adds one: {bold: null} applied to
  // {bold: true} leaves nothing and gives 0.
  for (const auto& entry : changes) {
    if (entry.value.is_null()) {
      result.erase(entry.key);
    } else {
      result.set(entry.key, entry.value);
    }
  }
  return result.empty() ? 0 : intern(std::move(result));
}

// Different numbers can still be alike, as for NaNs with different bits or for 0.0 and -0.0, so
// the contents are compared when the numbers differ.
bool AttributeSets::alike(std::uint32_t a, std::uint32_t b) const {
  if (a == b) return true;
  const AnyMap& x = sets_[a];
  const AnyMap& y = sets_[b];
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x.entries()[i].key != y.entries()[i].key) return false;
    if (!equal_with_nan(x.entries()[i].value, y.entries()[i].value)) return false;
  }
  return true;
}

}  // namespace qo::crdt::detail
