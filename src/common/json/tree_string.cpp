#include "common/json/tree_string.h"

#include <cstdlib>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

#include "common/json/arena.h"

namespace qo::json {

namespace {

// Copies up to 15 bytes with a few fixed-size moves instead of a call.
void copy_short(char* to, const char* from, std::size_t size) {
  if (size >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else if (size > 0) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
}

std::uint32_t checked_size(std::size_t size) {
  if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("JSON string too long");
  return static_cast<std::uint32_t>(size);
}

}  // namespace

void String::assign_copy(std::string_view text) {
  if (text.size() <= kInlineCapacity) {
    copy_short(bytes_, text.data(), text.size());
    bytes_[kTag] = static_cast<char>(text.size());
    return;
  }
  const std::uint32_t size = checked_size(text.size());
  char* owned = static_cast<char*>(std::malloc(size));
  if (owned == nullptr) throw std::bad_alloc();
  std::memcpy(owned, text.data(), size);
  set_far(owned, size, kOwned);
}

String String::in_arena(Arena& arena, std::string_view text) {
  String out;
  if (text.size() <= kInlineCapacity) {
    copy_short(out.bytes_, text.data(), text.size());
    out.bytes_[kTag] = static_cast<char>(text.size());
  } else {
    const std::uint32_t size = checked_size(text.size());
    out.set_far(arena.copy(text), size, kBorrowed);
  }
  return out;
}

String& String::operator=(const String& other) {
  if (this != &other) *this = other.view();
  return *this;
}

String& String::operator=(std::string_view text) {
  String copy(text);  // `text` may point into this string
  return *this = std::move(copy);
}

void String::free_owned() noexcept { std::free(const_cast<char*>(far_data())); }

std::ostream& operator<<(std::ostream& out, const String& text) { return out << text.view(); }

}  // namespace qo::json
