#include "common/json/emit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/json/content.h"
#include "common/json/key_pattern.h"
#include "common/json/number_text.h"
#include "common/json/output_blocks.h"
#include "common/json/plain_text.h"
#include "common/json/tree_writer.h"
#include "common/json/value.h"

namespace qo::json {

namespace {

// The escape written for each byte; empty for bytes written as they are.
constexpr std::array<std::array<char, 7>, 32> kControlEscapes = [] {
  std::array<std::array<char, 7>, 32> table{};
  constexpr char kHex[] = "0123456789abcdef";
  for (int b = 0; b < 32; ++b) {
    table[static_cast<std::size_t>(b)] = {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 0xF], 0};
  }
  table['\b'] = {'\\', 'b', 0};
  table['\t'] = {'\\', 't', 0};
  table['\n'] = {'\\', 'n', 0};
  table['\f'] = {'\\', 'f', 0};
  table['\r'] = {'\\', 'r', 0};
  return table;
}();

// The bytes an escape adds to a byte: 1 for \" \\ \b \t \n \f \r, 5 for \u00XX, 0 for bytes
// written as they are.
constexpr std::array<std::uint8_t, 256> kEscapeGrowth = [] {
  std::array<std::uint8_t, 256> table{};
  for (std::size_t b = 0; b < 32; ++b) table[b] = static_cast<std::uint8_t>(kControlEscapes[b][2] == 0 ? 1 : 5);
  table['"'] = 1;
  table['\\'] = 1;
  return table;
}();

// Flags the bytes of an 8-byte word that need an escape. Borrows may flag bytes above a flagged
// one, never below it, so the lowest flag is exact.
std::uint64_t escape_flags(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  auto zero_bytes = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighs; };
  return ((word - kOnes * 0x20) & ~word & kHighs) | zero_bytes(word ^ (kOnes * '"')) |
         zero_bytes(word ^ (kOnes * '\\'));
}

std::uint64_t load_word(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

std::uint64_t load_half_word(const char* p) {
  std::uint32_t half;
  std::memcpy(&half, p, 4);
  return half;
}

// The offset of the first byte needing an escape in a text of fewer than 16 bytes, or its size.
std::size_t short_plain_prefix(const char* p, std::size_t size) {
  if constexpr (std::endian::native == std::endian::little) {
    if (size >= 8) {
      // Two overlapping words cover the text; the bytes both hold were found clean in the first.
      if (const std::uint64_t stop = escape_flags(load_word(p)); stop != 0)
        return static_cast<std::size_t>(std::countr_zero(stop)) / 8;
      if (const std::uint64_t stop = escape_flags(load_word(p + size - 8)); stop != 0)
        return size - 8 + static_cast<std::size_t>(std::countr_zero(stop)) / 8;
      return size;
    }
    if (size >= 4) {
      // Four bytes in the low half of a word whose high half holds plain letters.
      auto padded = [](const char* q) {
        std::uint32_t half;
        std::memcpy(&half, q, 4);
        return half | 0x6161616100000000ull;
      };
      if (const std::uint64_t stop = escape_flags(padded(p)); stop != 0)
        return static_cast<std::size_t>(std::countr_zero(stop)) / 8;
      if (const std::uint64_t stop = escape_flags(padded(p + size - 4)); stop != 0)
        return size - 4 + static_cast<std::size_t>(std::countr_zero(stop)) / 8;
      return size;
    }
  }
  for (std::size_t i = 0; i < size; ++i)
    if (needs_json_escape(static_cast<unsigned char>(p[i]))) return i;
  return size;
}

#if defined(__SSE2__)
// One bit per byte of `block` that needs an escape.
unsigned escape_mask(__m128i block) {
  const __m128i quote = _mm_cmpeq_epi8(block, _mm_set1_epi8('"'));
  const __m128i backslash = _mm_cmpeq_epi8(block, _mm_set1_epi8('\\'));
  // A byte is a control character when the unsigned minimum with 0x1F leaves it unchanged.
  const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8(0x1F)), block);
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(quote, backslash), control)));
}

// The same for the 16 bytes at `p`.
unsigned escape_mask(const char* p) { return escape_mask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))); }
#endif

// Whether the 16 bytes from the start of `text` lie inside `holder`. A tree holds a short text
// in the node or key itself, which can then be read as one block without reading past it.
template <class Holder>
bool block_inside(const Holder& holder, std::string_view text) {
  const auto start = reinterpret_cast<std::uintptr_t>(&holder);
  const auto at = reinterpret_cast<std::uintptr_t>(text.data());
  return at >= start && at + 16 <= start + sizeof(Holder);
}

// The length of the longest start of `text` that needs no escape.
std::size_t plain_prefix(std::string_view text) {
  const char* p = text.data();
  const std::size_t size = text.size();
  if (size < 16) return short_plain_prefix(p, size);
#if defined(__SSE2__)
  std::size_t i = 0;
  for (; i + 16 <= size; i += 16)
    if (const unsigned mask = escape_mask(p + i); mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
  if (i == size) return size;
  // The last block overlaps bytes already found clean, so its lowest flag is the first escape.
  if (const unsigned mask = escape_mask(p + size - 16); mask != 0)
    return size - 16 + static_cast<std::size_t>(std::countr_zero(mask));
  return size;
#else
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= size; i += 8)
      if (const std::uint64_t stop = escape_flags(load_word(p + i)); stop != 0)
        return i + static_cast<std::size_t>(std::countr_zero(stop)) / 8;
  }
  for (; i < size; ++i)
    if (needs_json_escape(static_cast<unsigned char>(p[i]))) return i;
  return size;
#endif
}

// Copies `text` to `out` (which has room for it) and returns the end. Short texts, the usual
// keys and values, are copied as two overlapping words instead of through a call.
char* copy_text(char* out, std::string_view text) {
  const char* p = text.data();
  const std::size_t size = text.size();
  if (size >= 8 && size <= 16) {
    std::memcpy(out, p, 8);
    std::memcpy(out + size - 8, p + size - 8, 8);
  } else if (size >= 4 && size < 8) {
    std::memcpy(out, p, 4);
    std::memcpy(out + size - 4, p + size - 4, 4);
  } else if (size < 4) {
    for (std::size_t i = 0; i < size; ++i) out[i] = p[i];
  } else {
    std::memcpy(out, p, size);
  }
  return out + size;
}

// The bytes the escapes add to `text`, whose first `plain` bytes need none.
std::uint64_t escape_growth(std::string_view text, std::size_t plain) {
  std::uint64_t growth = 0;
  for (std::size_t i = plain; i < text.size();) {
    growth += kEscapeGrowth[static_cast<unsigned char>(text[i])];
    ++i;
    i += plain_prefix(text.substr(i));
  }
  return growth;
}

// A text of at most 16 bytes as two words that together hold every byte (overlapping, or padded
// with plain letters when shorter than eight bytes), read once for both the escape test and
// the copy.
struct ShortWords {
  static constexpr std::uint64_t kPlainLetters = 0x6161616161616161ull;
  std::uint64_t first = kPlainLetters;
  std::uint64_t last = kPlainLetters;

  ShortWords(const char* p, std::size_t size) {
    if (size >= 8) {
      first = load_word(p);
      last = load_word(p + size - 8);
    } else if (size >= 4) {
      first = load_half_word(p) | (kPlainLetters << 32);
      last = load_half_word(p + size - 4) | (kPlainLetters << 32);
    } else if (size > 0) {
      // The first, middle and last bytes are all the bytes of a text of one to three.
      first = static_cast<unsigned char>(p[0]) | std::uint64_t{static_cast<unsigned char>(p[size / 2])} << 8 |
              std::uint64_t{static_cast<unsigned char>(p[size - 1])} << 16 | (kPlainLetters << 24);
    }
  }
  bool need_escape() const { return (escape_flags(first) | escape_flags(last)) != 0; }
};

std::string_view escape_of(unsigned char byte) {
  if (byte == '"') return "\\\"";
  if (byte == '\\') return "\\\\";
  return std::string_view(kControlEscapes[byte].data());
}

}  // namespace

Error Sink::limit_error() { return Error("limit"); }

Status Emitter::status() const {
  if (failed_) return std::unexpected(Error("limit"));
  return ok();
}

// Keeps the spare room of a text sink for the writes of one call, settling the string once at
// its end (done()); when the call ends by an exception the text held is dropped.
class HeldText {
 public:
  explicit HeldText(Emitter& out) : out_(out), settle_each_write_(out.settle_each_write_) {
    out.settle_each_write_ = false;
  }
  HeldText(const HeldText&) = delete;
  HeldText& operator=(const HeldText&) = delete;
  ~HeldText() {
    if (done_) return;
    out_.settle_each_write_ = settle_each_write_;
    if (settle_each_write_) out_.settle_or_drop();
  }
  void done() {
    done_ = true;
    out_.settle_each_write_ = settle_each_write_;
    if (settle_each_write_) out_.settle();
  }

 private:
  Emitter& out_;
  bool settle_each_write_;
  bool done_ = false;
};

std::uint64_t Emitter::text_written() const {
  const std::uint64_t settled = text_->size() - sink_.text_start();
  if (blocks_ != nullptr) return settled + blocks_->written(cursor_);
  if (cursor_ != nullptr) return static_cast<std::uint64_t>(cursor_ - text_->data()) - sink_.text_start();
  return settled;
}

void Emitter::check_text_limit() {
  if (!failed_ && text_written() <= sink_.limit()) return;
  failed_ = true;
  if (blocks_ != nullptr) {
    cursor_ = blocks_->first(end_);
    return;
  }
  text_->resize(static_cast<std::size_t>(sink_.text_start()));
  cursor_ = nullptr;
  end_ = nullptr;
}

char* Emitter::widen(std::size_t length) {
  if (sink_.text_limited()) {
    check_text_limit();
    if (cursor_ != nullptr && static_cast<std::size_t>(end_ - cursor_) >= length) return cursor_;
  }
  if (blocks_ != nullptr) {
    cursor_ = blocks_->next(cursor_, length, end_);
    return cursor_;
  }
  if (cursor_ == nullptr && !settle_each_write_ && !sink_.in_place() && (blocks_ = OutputBlocks::take()) != nullptr) {
    exceptions_at_take_ = std::uncaught_exceptions();
    cursor_ = blocks_->first(end_);
    if (static_cast<std::size_t>(end_ - cursor_) < length) cursor_ = blocks_->next(cursor_, length, end_);
    return cursor_;
  }
  std::string& text = *text_;
  if (cursor_ != nullptr) text.resize(static_cast<std::size_t>(cursor_ - text.data()));
  const std::size_t used = text.size();
  // The spare room is the string's whole capacity, at least doubled when it runs short.
  std::size_t size = text.capacity();
  if (size - used < length) size = std::max(used + length, 2 * size);
  // The bytes past `used` are left as they are: only written bytes are ever kept.
  text.resize_and_overwrite(size, [](char*, std::size_t n) { return n; });
  cursor_ = text.data() + used;
  end_ = text.data() + text.size();
  return cursor_;
}

void Emitter::settle() {
  if (text_ != nullptr && sink_.text_limited()) {
    check_text_limit();
    if (failed_) {
      // Nothing written is kept: the string stays as it was before.
      if (blocks_ != nullptr) std::exchange(blocks_, nullptr)->drop();
      text_->resize(static_cast<std::size_t>(sink_.text_start()));
      cursor_ = nullptr;
      end_ = nullptr;
      return;
    }
  }
  if (blocks_ != nullptr) {
    // The Emitter lets go first: should the copy fail, it is left settled and empty-handed.
    OutputBlocks* blocks = std::exchange(blocks_, nullptr);
    char* written_end = std::exchange(cursor_, nullptr);
    end_ = nullptr;
    if (written_end == nullptr)
      blocks->drop();
    else
      blocks->move_to(*text_, written_end);
    return;
  }
  if (cursor_ == nullptr) return;
  text_->resize(static_cast<std::size_t>(cursor_ - text_->data()));
  cursor_ = nullptr;
  end_ = nullptr;
}

void Emitter::settle_or_drop() noexcept {
  if (blocks_ != nullptr && std::uncaught_exceptions() > exceptions_at_take_) {
    std::exchange(blocks_, nullptr)->drop();
    cursor_ = nullptr;
    end_ = nullptr;
    return;
  }
  settle();
}

// Writes the quoted text with its separator (and the colon of a key).
void Emitter::quoted(std::string_view text, bool is_key) {
  if (text.size() <= 16) {
    quoted_short(text, is_key);
    return;
  }
  const std::size_t plain = plain_prefix(text);
  if (plain < text.size()) {
    quoted_with_escapes(text, plain, is_key);
    return;
  }
  const bool comma = need_comma_;
  if (text_ == nullptr) {
    count(text.size() + 2 + (comma ? 1 : 0) + (is_key ? 1 : 0));
    return;
  }
  char* out = room(text.size() + 4);
  *out = ',';
  out += comma ? 1 : 0;
  *out++ = '"';
  out = copy_text(out, text);
  *out++ = '"';
  *out = ':';
  wrote(out + (is_key ? 1 : 0));
}

// The length quoted() gives: the text, its quotes, its separator and a key's colon, and what
// the escapes add.
void Emitter::count_quoted(std::string_view text, bool is_key) {
  count(quoted_length(text) + (need_comma_ ? 1 : 0) + (is_key ? 1 : 0));
}

std::uint64_t quoted_length(std::string_view text) {
  const std::size_t size = text.size();
  std::uint64_t length = size + 2;
  std::size_t plain = size;
  if (size <= 16) {
    if (ShortWords(text.data(), size).need_escape()) plain = short_plain_prefix(text.data(), size);
  } else {
    plain = plain_prefix(text);
  }
  return length + escape_growth(text, plain);
}

// quoted() for a text of at most 16 bytes, the usual keys and values. The text is read once,
// as two words that together hold every byte (overlapping, or padded with plain letters when
// shorter than eight bytes), for both the escape test and the copy.
void Emitter::quoted_short(std::string_view text, bool is_key) {
  const char* p = text.data();
  const std::size_t size = text.size();
  const ShortWords words(p, size);
  const std::uint64_t first = words.first;
  const std::uint64_t last = words.last;
  if (words.need_escape()) {
    quoted_with_escapes(text, short_plain_prefix(p, size), is_key);
    return;
  }
  const bool comma = need_comma_;
  if (text_ == nullptr) {
    count(size + 2 + (comma ? 1 : 0) + (is_key ? 1 : 0));
    return;
  }
  char* out = room(20);
  *out = ',';
  out += comma ? 1 : 0;
  *out++ = '"';
  if (size >= 8) {
    std::memcpy(out, &first, 8);
    std::memcpy(out + size - 8, &last, 8);
  } else if (size >= 4) {
    const auto head = static_cast<std::uint32_t>(first);
    const auto tail = static_cast<std::uint32_t>(last);
    std::memcpy(out, &head, 4);
    std::memcpy(out + size - 4, &tail, 4);
  } else if (size > 0) {
    out[0] = p[0];
    out[size / 2] = p[size / 2];
    out[size - 1] = p[size - 1];
  }
  out += size;
  *out++ = '"';
  *out = ':';
  wrote(out + (is_key ? 1 : 0));
}

// The quoted text, whose first `plain` bytes need no escape; runs between escapes are copied
// whole.
void Emitter::quoted_with_escapes(std::string_view text, std::size_t plain, bool is_key) {
  const bool comma = need_comma_;
  if (text_ == nullptr) {
    count(text.size() + 2 + (comma ? 1 : 0) + (is_key ? 1 : 0) + escape_growth(text, plain));
    return;
  }
  char* out = room(plain + 8);
  if (comma) *out++ = ',';
  *out++ = '"';
  out = copy_text(out, text.substr(0, plain));
  for (std::size_t i = plain; i < text.size();) {
    const std::string_view escape = escape_of(static_cast<unsigned char>(text[i]));
    ++i;
    const std::size_t run = plain_prefix(text.substr(i));
    cursor_ = out;
    out = room(escape.size() + run + 2);
    out = copy_text(out, escape);
    out = copy_text(out, text.substr(i, run));
    i += run;
  }
  *out++ = '"';
  if (is_key) *out++ = ':';
  wrote(out);
}

void Emitter::tree_begin(bool object) {
  if (failed_) return;
  object ? tree_->begin_object() : tree_->begin_array();
}

void Emitter::tree_end() {
  if (!failed_) tree_->end();
}

void Emitter::tree_text_write(std::string_view text, bool is_key) {
  if (failed_) return;
  is_key ? tree_->key(text) : tree_->string(text);
}

void Emitter::ascii_string(std::size_t size, TextWrite write, const void* context) {
  if (text_ != nullptr) {
    const String text = String::written(size, write, context);
    quoted(text.view(), false);
  } else {
    count(size + 2 + (need_comma_ ? 1 : 0));
  }
  need_comma_ = true;
  if (tree_ != nullptr && !failed_) tree_->ascii_string(size, write, context);
}

void Emitter::tree_number(const Number& n) {
  if (!failed_) tree_->number(n);
}

void Emitter::key(std::string_view name) {
  quoted(name, true);
  need_comma_ = false;
  if (tree_ != nullptr) tree_text_write(name, true);
}

void Emitter::written_key(const KeyPattern& pattern, std::string_view name) {
  if (!pattern.usable()) {
    key(name);
    return;
  }
  const bool comma = std::exchange(need_comma_, false);
  char* out = room(17);
  *out = ',';
  out += comma ? 1 : 0;
  for (std::size_t i = 0; i < 2; ++i) {
    std::uint64_t word = pattern.bytes[i];  // first byte lowest
    if constexpr (std::endian::native == std::endian::big) word = std::byteswap(word);
    std::memcpy(out + 8 * i, &word, 8);  // the bytes past the pattern are not kept
  }
  wrote(out + pattern.length);
}

void Emitter::tree_field_key(std::string_view name) {
  if (!failed_) tree_->key(name, true);
}

void Emitter::u64(std::uint64_t n) {
  const bool comma = std::exchange(need_comma_, true);
  if (text_ == nullptr) {
    if (counts_) count(u64_text_length(n) + (comma ? 1 : 0));
    if (tree_ != nullptr) tree_number(Number::from_u64(n));
    return;
  }
  char* out = room(24);
  *out = ',';
  wrote(write_u64_text(out + (comma ? 1 : 0), n));
}

void Emitter::i64(std::int64_t n) {
  const bool comma = std::exchange(need_comma_, true);
  if (text_ == nullptr) {
    if (counts_) count(i64_text_length(n) + (comma ? 1 : 0));
    if (tree_ != nullptr) tree_number(Number::from_i64(n));
    return;
  }
  char* out = room(24);
  *out = ',';
  wrote(write_i64_text(out + (comma ? 1 : 0), n));
}

void Emitter::f64(double f) {
  const bool comma = std::exchange(need_comma_, true);
  const bool display = style_ == FloatStyle::Display;
  if (text_ == nullptr) {
    if (counts_) count((display ? json_display_float_length(f) : json_float_length(f)) + (comma ? 1 : 0));
    if (tree_ != nullptr) tree_number(Number::from_f64(f));
    return;
  }
  char* out = room(33);
  *out = ',';
  out += comma ? 1 : 0;
  wrote(display ? write_json_display_float(out, f) : write_json_float(out, f));
}

void Emitter::number(const Number& n) {
  switch (n.kind) {
    case Number::Kind::U64: u64(n.u); return;
    case Number::Kind::I64: i64(n.i); return;
    case Number::Kind::F64: f64(n.f); return;
  }
}

void Emitter::boolean(bool b) {
  const bool comma = std::exchange(need_comma_, true);
  const std::size_t length = b ? 4 : 5;
  if (text_ == nullptr) {
    count(length + (comma ? 1 : 0));
    if (tree_ != nullptr && !failed_) tree_->boolean(b);
    return;
  }
  char* out = room(9);
  *out = ',';
  out += comma ? 1 : 0;
  std::memcpy(out, b ? "true\0\0\0" : "false\0\0", 8);
  wrote(out + length);
}

void Emitter::null() {
  const bool comma = std::exchange(need_comma_, true);
  if (text_ == nullptr) {
    count(comma ? 5 : 4);
    if (tree_ != nullptr && !failed_) tree_->null();
    return;
  }
  char* out = room(5);
  *out = ',';
  out += comma ? 1 : 0;
  std::memcpy(out, "null", 4);
  wrote(out + 4);
}

namespace {

// How the writer reaches the members of an object of each tree.
template <class Tree>
struct TreeMembers;

template <>
struct TreeMembers<Content> {
  using Iterator = Entries::const_iterator;
  static const String& key(Iterator it) { return it->key; }
  static const Content& value(Iterator it) { return it->value; }
};

template <>
struct TreeMembers<Value> {
  using Iterator = Object::const_iterator;
  static const String& key(Iterator it) { return it->first; }
  static const Value& value(Iterator it) { return it->second; }
};

}  // namespace

// A key or string of a tree, `text` held by `holder`. Text of up to 15 bytes held inside it
// is read as one block for both the escape test and the copy.
template <class Holder>
void Emitter::tree_text(const Holder& holder, std::string_view text, bool is_key) {
  if (tree_ != nullptr) tree_text_write(text, is_key);
#if defined(__SSE2__)
  if (text.size() < 16 && block_inside(holder, text)) {
    const std::size_t size = text.size();
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
    if ((escape_mask(block) & ((1u << size) - 1)) == 0) {
      const bool comma = std::exchange(need_comma_, !is_key);
      if (text_ == nullptr) {
        count(size + 2 + (comma ? 1 : 0) + (is_key ? 1 : 0));
        return;
      }
      char* out = room(20);
      *out = ',';
      out += comma ? 1 : 0;
      *out++ = '"';
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);  // the bytes past the text are not kept
      out += size;
      *out++ = '"';
      *out = ':';
      wrote(out + (is_key ? 1 : 0));
      return;
    }
  }
#endif
  quoted(text, is_key);
  need_comma_ = !is_key;
}

// Writes a null, boolean, number or string node.
template <class Tree>
void Emitter::scalar(const Tree& node) {
  switch (node.kind()) {
    case Kind::Null: null(); return;
    case Kind::Bool: boolean(node.as_bool()); return;
    case Kind::Number: number(node.as_number()); return;
    case Kind::String: tree_text(node, node.as_string(), false); return;
    case Kind::Array:
    case Kind::Object: return;
  }
}

// Writes a tree with an explicit stack of open containers, so depth costs no native stack.
// Members and elements that are scalars are written where they are met; only containers go
// round the outer loop.
template <class Tree>
void Emitter::tree(const Tree& root) {
  using Members = TreeMembers<Tree>;
  struct Frame {
    const Tree* item;  // arrays: the next element and the end
    const Tree* items_end;
    typename Members::Iterator member;  // objects: the next member and the end
    typename Members::Iterator members_end;
    bool is_object;
  };
  std::vector<Frame> stack;
  const Tree* next = &root;
  for (;;) {
    if (next != nullptr) {
      switch (next->kind()) {
        case Kind::Array: {
          const auto& items = next->as_array();
          begin_array();
          stack.push_back({items.data(), items.data() + items.size(), {}, {}, false});
          break;
        }
        case Kind::Object: {
          const auto& members = next->as_object();
          begin_object();
          stack.push_back({nullptr, nullptr, members.begin(), members.end(), true});
          break;
        }
        default: scalar(*next); break;
      }
    }
    if (stack.empty() || failed_) return;
    Frame& top = stack.back();
    next = nullptr;
    if (top.is_object) {
      while (top.member != top.members_end && !failed_) {
        const String& name = Members::key(top.member);
        tree_text(name, name.view(), true);
        const Tree& value = Members::value(top.member);
        ++top.member;
        if (value.kind() >= Kind::Array) {
          next = &value;
          break;
        }
        scalar(value);
      }
      if (next == nullptr) {
        end_object();
        stack.pop_back();
      }
    } else {
      while (top.item != top.items_end && !failed_) {
        const Tree& item = *top.item++;
        if (item.kind() >= Kind::Array) {
          next = &item;
          break;
        }
        scalar(item);
      }
      if (next == nullptr) {
        end_array();
        stack.pop_back();
      }
    }
  }
}

void Emitter::value(const Value& v) {
  HeldText held(*this);
  tree(v);
  held.done();
}

void Emitter::content(const Content& c) {
  HeldText held(*this);
  tree(c);
  held.done();
}

std::string to_compact_text(const Value& value) {
  std::string out;
  Sink sink = Sink::text(out);
  Emitter(sink).value(value);
  return out;
}

std::string to_compact_text(const Content& content) {
  std::string out;
  Sink sink = Sink::text(out);
  Emitter(sink).content(content);
  return out;
}

std::string to_display_text(const Value& value) {
  std::string out;
  Sink sink = Sink::text(out);
  Emitter(sink, FloatStyle::Display).value(value);
  return out;
}

std::uint64_t compact_length(const Value& value) {
  Sink sink = Sink::counter();
  Emitter(sink).value(value);
  return sink.count();
}

std::uint64_t compact_length(const Content& content) {
  Sink sink = Sink::counter();
  Emitter(sink).content(content);
  return sink.count();
}

}  // namespace qo::json
