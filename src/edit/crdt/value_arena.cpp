/*
 * Builds values inside a document's arena or moves ordinary ones into it, and marks them held so
 * that destroying them frees nothing. New texts, arrays and maps are made in place, while `hold`
 * walks an existing value and moves its storage level by level. The two `repeated` methods keep
 * small rings of recent texts and maps, so that equal ones share storage. ValueHolder gives the
 * arena access to the inside of an Any.
 */
#include "edit/crdt/value_arena.h"

#include <cstring>
#include <new>

namespace qo::crdt {

namespace {

// Relies on the order of Any::Kind, where the kinds before Text own no storage. Held values are
// left out, so no storage is moved twice.
bool owns_storage(const Any& value) { return value.kind() >= Any::Kind::Text && !value.is_held(); }

// A map whose values are scalars or texts: sharing it shares no nested container.
bool is_flat_map(const Any& value) {
  const AnyMap* map = value.if_map();
  if (map == nullptr) return false;
  for (const AnyMap::Entry& entry : *map)
    if (entry.value.kind() > Any::Kind::Text) return false;  // bytes, an array or a map
  return true;
}

}  // namespace

// The members of ValueArena reach into Any's representation through this friend.
class ValueHolder {
 public:
  static void set_held(Any& value) { value.held_ = true; }
  static AnyText& text_of(Any& value) { return value.text_; }
  static std::vector<std::uint8_t>* bytes_of(Any& value) { return value.bytes_; }
  static AnyArray& array_of(Any& value) { return value.array_; }
  static AnyMap& map_of(Any& value) { return value.map_; }
  // Another held value over the same storage.
  static Any alias_of(const Any& held) {
    // A byte copy, because an ordinary copy would not be held. Two values may point to the same
    // storage only because neither frees it, so the argument must be held already; the fresh null
    // being overwritten owns nothing.
    Any alias;
    std::memcpy(static_cast<void*>(&alias), static_cast<const void*>(&held), sizeof(Any));
    return alias;
  }
};

Any ValueArena::text(std::string_view text) {
  Any value = Any::text(std::string_view());
  ValueHolder::text_of(value) = json::String(arena_, text);
  ValueHolder::set_held(value);
  return value;
}

Any ValueArena::repeated_text(std::string_view text) {
  // Text this short lies inside the string itself, so sharing would save no room.
  if (text.size() <= json::String::kInlineCapacity) return this->text(text);
  Any value = Any::text(std::string_view());
  for (const json::String& kept : repeated_texts_) {
    if (kept.view() != text) continue;
    ValueHolder::text_of(value) = json::String::sharing(kept);
    ValueHolder::set_held(value);
    return value;
  }
  ValueHolder::text_of(value) = json::String(arena_, text);
  ValueHolder::set_held(value);
  repeated_texts_[next_repeated_] = json::String::sharing(ValueHolder::text_of(value));
  // The slots are taken in turn: with eight of them, the ninth new text replaces the first. The
  // replaced text stays in the arena, so values sharing it are not affected.
  next_repeated_ = (next_repeated_ + 1) % kRepeatedTexts;
  return value;
}

Any ValueArena::repeated(Any value) {
  if (!is_flat_map(value)) {
    hold(value);
    return value;
  }
  // Slots not yet filled are null and are passed over. On a match `value` was never held, so it
  // frees its own storage as usual.
  for (const Any& kept : repeated_maps_)
    if (!kept.is_null() && kept == value) return ValueHolder::alias_of(kept);
  hold(value);
  repeated_maps_[next_repeated_map_] = ValueHolder::alias_of(value);
  next_repeated_map_ = (next_repeated_map_ + 1) % kRepeatedTexts;
  return value;
}

std::pair<Any, std::span<Any>> ValueArena::array(std::size_t count) {
  Any* slots = arena_.allocate_array<Any>(count);
  // The arena gives raw room, so each element has to be constructed before the span is handed out.
  for (std::size_t i = 0; i < count; ++i) new (slots + i) Any();
  Any value = Any::array(AnyArray::borrowed(slots, count));
  ValueHolder::set_held(value);
  return {std::move(value), std::span<Any>(slots, count)};
}

std::pair<Any, std::span<AnyMap::Entry>> ValueArena::map(std::size_t count) {
  auto* entries = arena_.allocate_array<AnyMap::Entry>(count);
  for (std::size_t i = 0; i < count; ++i) new (entries + i) AnyMap::Entry();
  Any value = Any::map(AnyMap::over(json::List<AnyMap::Entry>::borrowed(entries, count)));
  ValueHolder::set_held(value);
  return {std::move(value), std::span<AnyMap::Entry>(entries, count)};
}

void ValueArena::hold_array(Any& value, std::vector<Any*>& pending) {
  AnyArray& items = ValueHolder::array_of(value);
  const std::size_t count = items.size();
  Any* slots = arena_.allocate_array<Any>(count);
  for (std::size_t i = 0; i < count; ++i) {
    new (slots + i) Any(std::move(items[i]));
    // Pointers to the new slots can wait in the queue because the slots stay where they are.
    // Members already held are not queued.
    if (owns_storage(slots[i])) pending.push_back(slots + i);
  }
  items = AnyArray::borrowed(slots, count);  // the old storage goes, holding only nulls
}

void ValueArena::hold_map(Any& value, std::vector<Any*>& pending) {
  AnyMap& map = ValueHolder::map_of(value);
  const std::size_t count = map.size();
  auto* entries = arena_.allocate_array<AnyMap::Entry>(count);
  for (std::size_t i = 0; i < count; ++i) {
    AnyMap::Entry& from = map.entries()[i];
    // Keys are copied into the arena while values are moved and queued. Entries keep their order,
    // so keys that were sorted stay sorted.
    new (entries + i) AnyMap::Entry{json::String(arena_, from.key.view()), std::move(from.value)};
    if (owns_storage(entries[i].value)) pending.push_back(&entries[i].value);
  }
  map = AnyMap::over(json::List<AnyMap::Entry>::borrowed(entries, count));
}

// Walks the value with a work list, as values nest without limit.
void ValueArena::hold(Any& value) {
  // Scalars and held values leave here, so holding a value twice is harmless.
  if (!owns_storage(value)) return;
  std::vector<Any*> pending{&value};
  while (!pending.empty()) {
    // Refers to the value itself, not to the list's slot, so it stays valid after the pop. A map
    // holding an array with a long text is handled as map, array, text.
    Any& item = *pending.back();
    pending.pop_back();
    switch (item.kind()) {
      case Any::Kind::Text: {
        AnyText& text = ValueHolder::text_of(item);
        if (text.size() > AnyText::kInlineCapacity) text = json::String(arena_, text.view());
        break;
      }
      case Any::Kind::Bytes:
        // The vector stays where it is and only its ownership passes to `bytes_`; the value keeps
        // pointing to it.
        bytes_.emplace_back(ValueHolder::bytes_of(item));
        break;
      case Any::Kind::Array:
        hold_array(item, pending);
        break;
      case Any::Kind::Map:
        hold_map(item, pending);
        break;
      default:
        break;
    }
    // Set once the storage has its new owner, since from here on the value no longer frees it.
    ValueHolder::set_held(item);
  }
}

}  // namespace qo::crdt
