#pragma once
// A pull reader over UTF-8 JSON text. It keeps only a byte offset; every error it makes carries
// the line and column where reading stopped. Arrays and objects that are read or buffered take
// one unit of the depth allowance (128: 127 levels pass, the 128th fails); skipped values are
// scanned without recursion and do not count.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json/content.h"
#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/key_pattern.h"
#include "common/json/scratch_nodes.h"
#include "common/json/text_scan.h"
#include "common/json/value.h"

namespace qo::json {

namespace scan {
struct ShortNumber;
}

class TextReader {
 public:
  static constexpr std::uint32_t kDepthAllowance = 128;

  explicit TextReader(std::string_view text, std::uint32_t depth_allowance = kDepthAllowance);

  std::string_view text() const { return text_; }
  std::size_t offset() const { return static_cast<std::size_t>(p_ - begin_); }
  Position position() const { return position_at(text_, offset()); }
  // An error at the current offset.
  Error error_here(std::string message) const;
  // `error` with the current position unless it has one already.
  Error stamp(Error error) const;

  // White space only up to the end of the text, else "trailing characters".
  Status expect_end();
  // The kind of the next value (white space skipped), or the syntax error at its start.
  Result<Kind> peek() {
    // Inline for the usual case: the value starts right here.
    if (p_ < end_) {
      const std::uint8_t kind = kKindOfFirstByte[static_cast<unsigned char>(*p_)];
      if (kind != kNoValue) return static_cast<Kind>(kind);
    }
    return peek_past_space();
  }

  // Whole values. Buffered content comes as a tree that holds its own arena.
  Result<ContentTree> read_content();
  // The next value as buffered content whose strings and lists live in `arena`, for callers
  // that keep the arena beside the node; the arena must outlive the node.
  Result<Content> read_content(Arena& arena);
  // As read_content, leaving out every object member named exactly "sourceOrdinal" (at any
  // depth), its value skipped unread.
  Result<ContentTree> read_content_dropping_source_ordinals();
  // A value tree with an arena of its own.
  Result<ValueTree> read_value();
  // A value whose nodes live in `arena`, which must outlive it; only const references to it
  // may leave the toolkit.
  Result<Value> read_value(Arena& arena);
  Status skip();
  // Consumes the next value and describes it for an error message.
  Result<Found> read_found();

  // Scalars; the caller has checked the kind with peek() (white space before them is skipped).
  Status read_null();
  Result<bool> read_bool();
  Result<Number> read_number();
  // A number of the usual short forms right at the offset (as read_number reads it, or as the
  // nearest double): true with the reader past it. False changes nothing; read_number then
  // reads whatever is there.
  bool take_number(Number& out);
  bool take_f64(double* out);
  // The unescaped string; the view stays valid until the next read.
  Result<std::string_view> read_string();
  // A string right at the offset that needs no unescaping: true with its content (a view of
  // the text) and the reader past it. False changes nothing; read_string reads any other.
  bool take_string(std::string_view& out) { return p_ < end_ && *p_ == '"' && take_plain_string(out); }

  // Objects: begin_object, then next_key until it gives nullopt (the closing brace consumed),
  // reading or skipping each member's value in between. Inline for the usual case: the brace
  // right at the offset, the depth allowance not reached.
  Status begin_object() { return try_enter('{') ? ok() : enter('{'); }
  Result<std::optional<std::string_view>> next_key() {
    // Inline for the usual end of an object: its closing brace right after the last value.
    if (p_ < end_ && *p_ == '}') {
      leave();
      return std::optional<std::string_view>();
    }
    return next_key_past_space();
  }
  // The next member's key when it is the pattern's key, written plainly right after the
  // opening brace or the comma and followed directly by its colon: consumes it up to the colon
  // and gives true. False changes nothing; next_key then reads the member the general way.
  // Record fields mostly come in declaration order, so comparing in place spares the search
  // for the key's end.
  bool take_key(const KeyPattern& key) {
    if (p_ == end_ || (!first_ && *p_ != ',')) return false;
    const char* quote = first_ ? p_ : p_ + 1;
    if (end_ - quote < 16 || !key.usable()) return false;
    const std::uint64_t low = (scan::load_word(quote) ^ key.bytes[0]) & key.mask[0];
    const std::uint64_t high = (scan::load_word(quote + 8) ^ key.bytes[1]) & key.mask[1];
    if ((low | high) != 0) return false;
    p_ = quote + key.length;
    first_ = false;
    return true;
  }
  // The next member's key when it is written without escapes right after the opening brace or
  // the comma and followed directly by its colon: consumes it up to the colon and gives its
  // text. False changes nothing; next_key then reads the member (or the end) the general way.
  bool take_plain_key(std::string_view& key) {
    if (p_ == end_ || (!first_ && *p_ != ',')) return false;
    const char* quote = first_ ? p_ : p_ + 1;
    if (quote == end_ || *quote != '"') return false;
    const char* stop = scan::find_string_stop(quote + 1, end_);
    if (end_ - stop < 2 || stop[0] != '"' || stop[1] != ':') return false;
    key = std::string_view(quote + 1, static_cast<std::size_t>(stop - quote - 1));
    p_ = stop + 2;
    first_ = false;
    return true;
  }
  // Arrays: begin_array, then next_element until it gives false (the closing bracket consumed).
  Status begin_array() { return try_enter('[') ? ok() : enter('['); }
  Result<bool> next_element() {
    // Inline for the usual case: the next value right after the opening bracket or a comma.
    if (end_ - p_ >= 2) {
      const bool after_comma = !first_ && *p_ == ',';
      const char* value = after_comma ? p_ + 1 : p_;
      if ((first_ || after_comma) && kKindOfFirstByte[static_cast<unsigned char>(*value)] != kNoValue) {
        p_ = value;
        first_ = false;
        return true;
      }
    }
    // And for its end: the closing bracket right after the last value.
    if (p_ < end_ && *p_ == ']') {
      leave();
      return false;
    }
    return next_element_past_space();
  }
  // True while the container open innermost is the outermost one read.
  bool in_outermost_container() const { return depth_ + 1 == initial_depth_; }
  // Ends an array once the expected number of elements is read: a closing bracket, or
  // "trailing characters" when more elements follow.
  Status end_positional();

 private:
  friend struct ValueTreeBuilder;
  friend class ContentBuilder;

  // The kind of value each first byte starts; kNoValue for bytes that start none.
  static constexpr std::uint8_t kNoValue = 0xFF;
  static constexpr std::array<std::uint8_t, 256> kKindOfFirstByte = [] {
    std::array<std::uint8_t, 256> table{};
    table.fill(kNoValue);
    table['"'] = static_cast<std::uint8_t>(Kind::String);
    table['['] = static_cast<std::uint8_t>(Kind::Array);
    table['{'] = static_cast<std::uint8_t>(Kind::Object);
    table['n'] = static_cast<std::uint8_t>(Kind::Null);
    table['t'] = static_cast<std::uint8_t>(Kind::Bool);
    table['f'] = static_cast<std::uint8_t>(Kind::Bool);
    table['-'] = static_cast<std::uint8_t>(Kind::Number);
    for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(Kind::Number);
    return table;
  }();

  // The general ways of peek, next_key and next_element: white space, ends and errors.
  Result<Kind> peek_past_space();
  Result<std::optional<std::string_view>> next_key_past_space();
  Result<bool> next_element_past_space();
  // Opens the container whose bracket is right at the offset when the depth allowance permits;
  // false changes nothing and leaves white space, errors and the limit to enter.
  bool try_enter(char bracket) {
    if (p_ == end_ || *p_ != bracket || depth_ <= 1) return false;
    ++p_;
    --depth_;
    first_ = true;
    return true;
  }
  // Consumes the closing bracket at the offset.
  void leave() {
    ++p_;
    ++depth_;
    first_ = false;
  }

  // Space, tab, line feed and carriage return; most tokens follow no white space at all.
  void skip_whitespace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool at_end() const { return p_ == end_; }
  Error fail_after(const char* message);  // consumes the offending byte first
  // Failures at the current offset / after the offending byte, kept out of line so that the
  // reading paths stay small.
  [[gnu::cold, gnu::noinline]] std::unexpected<Error> fail_here(const char* message) const;
  [[gnu::cold, gnu::noinline]] std::unexpected<Error> fail_past(const char* message);
  Status enter(char bracket);
  Status scan_string(std::string* scratch, std::string_view* out);
  // A string without escapes or non-ASCII bytes, p_ on its opening quote: its content, p_ past
  // it. False when it needs scan_string_body (p_ unchanged).
  bool take_plain_string(std::string_view& out) {
    const char* start = p_ + 1;
    const char* stop = scan::find_string_stop(start, end_);
    if (stop == end_ || *stop != '"') return false;
    out = std::string_view(start, static_cast<std::size_t>(stop - start));
    p_ = stop + 1;
    return true;
  }
  // The rest of a string whose opening quote is consumed.
  Status scan_string_body(std::string* scratch, std::string_view* out);
  Status scan_escape(std::string& out);
  Status scan_literal(std::string_view word);
  // The short number at the offset (see scan::read_short_number), p_ unchanged.
  bool scan_short_number(scan::ShortNumber& out) const;
  Status skip_number();
  Status skip_checking_each_token();

  std::string_view text_;
  const char* begin_;
  const char* p_;
  const char* end_;
  std::uint32_t depth_;
  std::uint32_t initial_depth_;
  bool first_ = false;  // the container just opened has not yet given its first member
  bool drop_source_ordinals_ = false;  // members named "sourceOrdinal" are skipped unread
  std::string scratch_;
  // The elements and members of the open containers of buffered content being read.
  ScratchNodes<Content> content_items_;
  ScratchNodes<Entry> content_entries_;
  // The elements and members of the open containers of a value tree being read.
  ScratchNodes<Value> value_items_;
  ScratchNodes<Object::Member> value_members_;
};

// Reads the whole text as one value; only white space may follow it.
Result<ValueTree> parse_value(std::string_view text);
Result<ContentTree> parse_content(std::string_view text);
// Reads one value as buffered content without "sourceOrdinal" members; returns it with the byte
// offset where reading stopped (the caller decides what may follow).
Result<std::pair<ContentTree, std::size_t>> read_ordered_dropping_source_ordinals(
    std::string_view text, std::uint32_t depth_allowance = TextReader::kDepthAllowance);

}  // namespace qo::json
