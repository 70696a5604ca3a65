#pragma once
// The text of a string or an object key in a JSON tree, in 16 bytes. Up to 15 bytes are held
// inline; longer text lives on the heap, owned by the string, or in the arena of a tree read
// from text, borrowed. Copying always gives an owned string; moving keeps what it had, which is
// safe because trees built in an arena hand out their nodes only as const references.
#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace qo::json {

class Arena;

// Writes a text of a size told beforehand at `out`; `context` is the writer's own.
using TextWrite = void (*)(const void* context, char* out);

class String {
 public:
  static constexpr std::size_t kInlineCapacity = 15;

  String() noexcept { bytes_[kTag] = 0; }
  String(std::string_view text) { assign_copy(text); }
  String(const char* text) : String(std::string_view(text)) {}
  String(const std::string& text) : String(std::string_view(text)) {}
  // Text held in `arena`, which must outlive this string; short text is copied inline.
  String(Arena& arena, std::string_view text) {
    if (text.size() <= kInlineCapacity)
      set_inline(text);
    else
      set_in_arena(arena, text);
  }
  // As above, for text inside a buffer whose bytes may be read up to `readable_end` (the text
  // being read): short text is then copied as one block of sixteen bytes, whatever its length.
  String(Arena& arena, std::string_view text, const char* readable_end) {
    if (text.size() > kInlineCapacity) {
      set_in_arena(arena, text);
    } else if (readable_end - text.data() >= static_cast<std::ptrdiff_t>(sizeof bytes_)) {
      std::memcpy(bytes_, text.data(), sizeof bytes_);  // the bytes past the text do not count
      bytes_[kTag] = static_cast<char>(text.size());
    } else {
      set_inline(text);
    }
  }
  static String in_arena(Arena& arena, std::string_view text) { return String(arena, text); }
  // A string over the same bytes as `other` when they lie in an arena (which must outlive it),
  // else a copy: texts an arena holds once can then stand in many places.
  static String sharing(const String& other) {
    if (static_cast<unsigned char>(other.bytes_[kTag]) == kOwned) return String(other);
    String shared;
    std::memcpy(shared.bytes_, other.bytes_, sizeof bytes_);
    return shared;
  }
  // A text of `size` bytes that `write` writes where it stays, so that a long text made for a
  // tree (an image's Base64, say) is written once rather than made and then copied: owned on
  // the heap, or held in `arena` as above.
  static String written(std::size_t size, TextWrite write, const void* context);
  static String written_in_arena(Arena& arena, std::size_t size, TextWrite write, const void* context);

  String(const String& other) { assign_copy(other.view()); }
  String(String&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.bytes_[kTag] = 0;
  }
  String& operator=(const String& other);
  String& operator=(String&& other) noexcept {
    if (this != &other) {
      release();
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
      other.bytes_[kTag] = 0;
    }
    return *this;
  }
  String& operator=(std::string_view text);
  String& operator=(const char* text) { return *this = std::string_view(text); }
  String& operator=(const std::string& text) { return *this = std::string_view(text); }
  ~String() { release(); }

  const char* data() const noexcept { return is_inline() ? bytes_ : far_data(); }
  std::size_t size() const noexcept {
    return is_inline() ? static_cast<unsigned char>(bytes_[kTag]) : far_size();
  }
  bool empty() const noexcept { return size() == 0; }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }
  char operator[](std::size_t index) const noexcept { return data()[index]; }
  std::string_view view() const noexcept { return {data(), size()}; }
  operator std::string_view() const noexcept { return view(); }
  std::string str() const { return std::string(view()); }
  // The first eight bytes as a big-endian number, zeros past the end: comparing two of these
  // orders most texts by their unsigned bytes without reading them again.
  std::uint64_t leading_bytes() const noexcept {
    std::uint64_t word;
    if (!is_inline()) {
      std::memcpy(&word, far_data(), sizeof word);  // far text is longer than 15 bytes
      return big_endian(word);
    }
    std::memcpy(&word, bytes_, sizeof word);  // the inline buffer is always readable
    word = big_endian(word);
    const std::size_t size = static_cast<unsigned char>(bytes_[kTag]);
    return size < 8 ? word & ~(~std::uint64_t{0} >> (size * 8)) : word;
  }

  // Text of at most 15 bytes is always held inline. Whether this string holds exactly `size`
  // (at most 15) bytes inline, and its inline block, whose 16 bytes may always be read (those
  // past the text hold anything): lookups compare short keys a word at a time through these.
  bool holds_inline(std::size_t size) const noexcept { return static_cast<unsigned char>(bytes_[kTag]) == size; }
  const char* inline_block() const noexcept { return bytes_; }

  friend bool operator==(const String& a, const String& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const String& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const String& a, const char* b) noexcept { return a.view() == b; }
  friend bool operator==(const String& a, const std::string& b) noexcept { return a.view() == b; }
  friend std::strong_ordering operator<=>(const String& a, const String& b) noexcept {
    return a.view() <=> b.view();
  }
  friend std::strong_ordering operator<=>(const String& a, std::string_view b) noexcept {
    return a.view() <=> b;
  }

 private:
  // The last byte tells the form: 0..15 inline (the length), kOwned or kBorrowed otherwise.
  static constexpr std::size_t kTag = 15;
  static constexpr unsigned char kOwned = 0x40;
  static constexpr unsigned char kBorrowed = 0x80;
  bool is_inline() const noexcept { return static_cast<unsigned char>(bytes_[kTag]) <= kInlineCapacity; }
  void assign_copy(std::string_view text);
  void set_in_arena(Arena& arena, std::string_view text);
  // Short text is copied with two overlapping moves instead of a call: strings read from text
  // are mostly keys and short values.
  void set_inline(std::string_view text) noexcept {
    const char* from = text.data();
    const std::size_t n = text.size();
    if (n >= 8) {
      std::memcpy(bytes_, from, 8);
      std::memcpy(bytes_ + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(bytes_, from, 4);
      std::memcpy(bytes_ + n - 4, from + n - 4, 4);
    } else if (n > 0) {
      bytes_[0] = from[0];
      bytes_[n / 2] = from[n / 2];
      bytes_[n - 1] = from[n - 1];
    }
    bytes_[kTag] = static_cast<char>(n);
  }
  void release() noexcept {
    if (static_cast<unsigned char>(bytes_[kTag]) == kOwned) free_owned();
  }
  void free_owned() noexcept;
  // Text outside the string: its address in bytes 0-7, its length in bytes 8-11.
  const char* far_data() const noexcept {
    const char* data;
    std::memcpy(&data, bytes_, sizeof data);
    return data;
  }
  std::uint32_t far_size() const noexcept {
    std::uint32_t size;
    std::memcpy(&size, bytes_ + 8, sizeof size);
    return size;
  }
  static std::uint64_t big_endian(std::uint64_t word) noexcept {
    if constexpr (std::endian::native == std::endian::little) return std::byteswap(word);
    return word;
  }
  void set_far(const char* data, std::uint32_t size, unsigned char tag) noexcept {
    std::memcpy(bytes_, &data, sizeof data);
    std::memcpy(bytes_ + 8, &size, sizeof size);
    bytes_[kTag] = static_cast<char>(tag);
  }

  alignas(8) char bytes_[16];
};

static_assert(sizeof(String) == 16);

std::ostream& operator<<(std::ostream& out, const String& text);

}  // namespace qo::json
