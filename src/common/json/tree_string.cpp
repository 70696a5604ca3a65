/*
 * Makes the texts too long for the inline form and the copying assignments. Each long text has its
 * size checked against 32 bits first, then gets its memory and bytes, and set_far records address,
 * length and owner last.
 */
#include "common/json/tree_string.h"

#include <cstdlib>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

#include "common/json/arena.h"

namespace qo::json {

namespace {

std::uint32_t checked_size(std::size_t size) {
  if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("JSON string too long");
  return static_cast<std::uint32_t>(size);
}

}  // namespace

// Overwrites the string's bytes without freeing what they held, so only constructors call it.
void String::assign_copy(std::string_view text) {
  if (text.size() <= kInlineCapacity) {
    set_inline(text);
    return;
  }
  const std::uint32_t size = checked_size(text.size());
  char* owned = static_cast<char*>(std::malloc(size));
  if (owned == nullptr) throw std::bad_alloc();
  std::memcpy(owned, text.data(), size);
  set_far(owned, size, kOwned);
}

String String::written(std::size_t size, TextWrite write, const void* context) {
  String made;
  // A size of 15 stays inline; 16 goes to the heap.
  if (size <= kInlineCapacity) {
    char text[kInlineCapacity];
    write(context, text);
    made.set_inline({text, size});
    return made;
  }
  const std::uint32_t checked = checked_size(size);
  char* owned = static_cast<char*>(std::malloc(checked));
  if (owned == nullptr) throw std::bad_alloc();
  write(context, owned);
  made.set_far(owned, checked, kOwned);
  return made;
}

String String::written_in_arena(Arena& arena, std::size_t size, TextWrite write, const void* context) {
  if (size <= kInlineCapacity) return written(size, write, context);
  const std::uint32_t checked = checked_size(size);
  char* at = static_cast<char*>(arena.allocate(checked, 1));
  write(context, at);
  String made;
  made.set_far(at, checked, kBorrowed);
  return made;
}

// Callers pass only text over 15 bytes: leading_bytes reads eight bytes of far text unchecked.
void String::set_in_arena(Arena& arena, std::string_view text) {
  const std::uint32_t size = checked_size(text.size());
  set_far(arena.copy(text), size, kBorrowed);
}

String& String::operator=(const String& other) {
  if (this != &other) *this = other.view();
  return *this;
}

String& String::operator=(std::string_view text) {
  String copy(text);  // `text` may point into this string
  // The old text is released only once the copy exists, so a failed allocation leaves this string
  // unchanged.
  return *this = std::move(copy);
}

// The freed address stays in the bytes, so the caller must overwrite them or be the destructor.
void String::free_owned() noexcept { std::free(const_cast<char*>(far_data())); }

std::ostream& operator<<(std::ostream& out, const String& text) { return out << text.view(); }

}  // namespace qo::json
