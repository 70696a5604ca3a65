#pragma once
// Compact JSON output. A Sink receives the written pieces: it appends them to a string, only
// counts their bytes, or counts against a limit. The Emitter places commas and colons, escapes
// strings and formats numbers; its first failure (only a limited sink fails, with "limit")
// sticks and later writes are ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/key_pattern.h"
#include "common/json/number.h"
#include "common/json/tree_string.h"

namespace qo::json {

class OutputBlocks;
class TreeWriter;
struct KeyPattern;

class Sink {
 public:
  enum class Mode : std::uint8_t { Text, Count, Limit };

  static Sink text(std::string& out) { return Sink(Mode::Text, &out, 0); }
  // A text sink that fails once its text passes `limit` bytes (a text ending exactly at the
  // limit succeeds), which an Emitter notices when it next needs room and when it settles.
  // The string of a failed sink is left as it was before the Emitter wrote to it.
  static Sink text_within(std::string& out, std::uint64_t limit) {
    Sink sink(Mode::Text, &out, limit);
    sink.text_limited_ = true;
    return sink;
  }
  // A text sink whose string already has room for the whole text (reserved from a count): the
  // text is written straight into it, never gathered in the thread's blocks first.
  static Sink text_in_place(std::string& out) {
    Sink sink(Mode::Text, &out, 0);
    sink.in_place_ = true;
    return sink;
  }
  static Sink counter() { return Sink(Mode::Count, nullptr, 0); }
  // For an Emitter whose writes only matter to its tree writer: the Emitter then leaves out the
  // lengths of strings and numbers, so the count means nothing.
  static Sink uncounted() {
    Sink sink(Mode::Count, nullptr, 0);
    sink.counts_ = false;
    return sink;
  }
  static Sink limited(std::uint64_t limit) { return Sink(Mode::Limit, nullptr, limit); }

  // Text: appends; Count: adds the length; Limit: adds the length and fails with "limit" once
  // the count passes the limit (a count ending exactly at the limit succeeds). An empty piece
  // never fails.
  Status write_all(std::string_view piece) {
    if (put(piece)) return ok();
    return std::unexpected(limit_error());
  }
  bool put(std::string_view piece) {
    if (mode_ == Mode::Text) {
      out_->append(piece);
      return true;
    }
    return add(piece.size());
  }
  bool put(char c) {
    if (mode_ == Mode::Text) {
      out_->push_back(c);
      return true;
    }
    return add(1);
  }
  // Counting sinks: adds `length` bytes without their text; false once past the limit.
  bool add(std::uint64_t length) {
    if (length == 0) return true;
    count_ += length;
    return mode_ != Mode::Limit || count_ <= limit_;
  }

  Mode mode() const { return mode_; }
  // The text a Text sink appends to; null for counting sinks.
  std::string* text_buffer() const { return mode_ == Mode::Text ? out_ : nullptr; }
  // Bytes written or counted so far (Text: the bytes appended through this sink).
  std::uint64_t count() const { return mode_ == Mode::Text ? out_->size() - start_ : count_; }
  std::uint64_t limit() const { return limit_; }
  bool text_limited() const { return text_limited_; }
  bool in_place() const { return in_place_; }
  // False for an uncounted sink.
  bool counts() const { return counts_; }
  // Text sinks: the length the string had when the sink was made.
  std::uint64_t text_start() const { return start_; }

 private:
  Sink(Mode mode, std::string* out, std::uint64_t limit)
      : mode_(mode), out_(out), start_(out ? out->size() : 0), limit_(limit) {}
  static Error limit_error();

  Mode mode_;
  std::string* out_;
  std::uint64_t start_ = 0;
  std::uint64_t count_ = 0;
  std::uint64_t limit_ = 0;
  bool text_limited_ = false;
  bool in_place_ = false;
  bool counts_ = true;
};

// How floats are written: the JSON writers' form ("1e16"), or the JSON number display with a
// signed exponent ("1e+16") used for attribute texts.
enum class FloatStyle : std::uint8_t { Json, Display };

// When the string of a text sink may be read: after every write, or only once the Emitter is
// gone (or finished). In the second case the text is gathered in blocks the thread keeps and
// joins the string in one copy at the end, so whole documents are written without settling or
// regrowing the string piece by piece.
enum class TextReading : std::uint8_t { AfterEachWrite, WhenDone };

// Whether codecs of large binary payloads (a picture's bytes as Base64) write them, or write an
// empty string in their place for readers of the form that never look at them.
enum class Payloads : std::uint8_t { Written, LeftOut };

class Emitter {
 public:
  explicit Emitter(Sink& sink, FloatStyle style = FloatStyle::Json,
                   TextReading reading = TextReading::AfterEachWrite)
      : sink_(sink),
        text_(sink.text_buffer()),
        style_(style),
        settle_each_write_(reading == TextReading::AfterEachWrite),
        counts_(sink.counts()) {}
  // Hands every write to `tree` as well, which builds the tree the text would read back as; the
  // sink, a counting one, still counts the text's bytes against its limit (an uncounted one
  // counts nothing of use).
  Emitter(Sink& sink, TreeWriter& tree) : Emitter(sink) { tree_ = &tree; }
  Emitter(const Emitter&) = delete;
  Emitter& operator=(const Emitter&) = delete;
  // Gives a text sink's string the text still held; should that copy fail to allocate, the
  // program ends, so writers that can report it call finish() first.
  ~Emitter() { settle_or_drop(); }

  // Text sinks: gives the string the text still held (TextReading::WhenDone), so it may be read
  // now. Later writes go on after it.
  void finish() { settle(); }

  void set_payloads(Payloads payloads) { payloads_ = payloads; }
  Payloads payloads() const { return payloads_; }

  void begin_object() {
    open('{');
    if (tree_ != nullptr) tree_begin(true);
  }
  void key(std::string_view name);
  // A key given also as the bytes of `"key":` (a record field's pattern), written from those
  // when the pattern is usable. Counting sinks add the pattern's length without a call.
  void key(const KeyPattern& pattern, std::string_view name) {
    if (text_ != nullptr || !pattern.usable()) return written_key(pattern, name);
    const bool comma = std::exchange(need_comma_, false);
    count(pattern.length + (comma ? 1 : 0));
    if (tree_ != nullptr) tree_field_key(name);
  }
  void end_object() {
    close('}');
    if (tree_ != nullptr) tree_end();
  }
  void begin_array() {
    open('[');
    if (tree_ != nullptr) tree_begin(false);
  }
  void end_array() {
    close(']');
    if (tree_ != nullptr) tree_end();
  }

  void string(std::string_view text) {
    if (text_ != nullptr) quoted(text, false);
    else if (counts_) count_quoted(text, false);
    need_comma_ = true;
    if (tree_ != nullptr) tree_text_write(text, false);
  }
  // A string that needs no escape (is_plain_json_text), as a name fixed in a codec
  // description: counting sinks add its length without looking at its bytes.
  void plain_string(std::string_view text) {
    if (text_ != nullptr) quoted(text, false);
    else count(text.size() + 2 + (need_comma_ ? 1 : 0));
    need_comma_ = true;
    if (tree_ != nullptr) tree_text_write(text, false);
  }
  // A string of `size` bytes of printable ASCII other than quote and backslash (no escape needed)
  // that `write` writes: a tree takes it written in place and counting sinks add its length,
  // so a long text is never made only to be copied.
  void ascii_string(std::size_t size, TextWrite write, const void* context);
  void u64(std::uint64_t n);
  void i64(std::int64_t n);
  // Non-finite values are written as null.
  void f64(double f);
  void number(const Number& n);
  void boolean(bool b);
  void null();
  // A whole tree; objects of a Value in key order, of Content in stored order.
  void value(const Value& v);
  void content(const Content& c);

  bool failed() const { return failed_; }
  // The first failure, if any.
  Status status() const;

 private:
  friend class HeldText;

  void open(char bracket) {
    if (text_ != nullptr) {
      char* out = room(2);
      if (need_comma_) *out++ = ',';
      *out++ = bracket;
      wrote(out);
    } else {
      count(need_comma_ ? 2 : 1);
    }
    need_comma_ = false;
  }
  void close(char bracket) {
    if (text_ != nullptr) {
      char* out = room(1);
      *out++ = bracket;
      wrote(out);
    } else {
      count(1);
    }
    need_comma_ = true;
  }
  // Text sinks: at least `length` writable bytes after the written text; where they start.
  char* room(std::size_t length) {
    if (static_cast<std::size_t>(end_ - cursor_) < length) return widen(length);
    return cursor_;
  }
  // Text sinks: the written text now ends at `end`.
  void wrote(char* end) {
    cursor_ = end;
    if (settle_each_write_) settle();
  }
  char* widen(std::size_t length);
  // Limited text sinks: the bytes written so far, settled or held.
  std::uint64_t text_written() const;
  // Limited text sinks: fails once the text written passes the limit, and then drops what was
  // written, so that the writes still to come (they stop at the next record) reuse the room.
  void check_text_limit();
  // Gives the string its written length and text, dropping the spare room.
  void settle();
  // settle(), or, while an exception thrown since the blocks were taken unwinds the stack, only
  // gives the blocks back.
  void settle_or_drop() noexcept;
  // Counting sinks only: adds the length of text not built.
  void count(std::uint64_t length) {
    if (!failed_ && !sink_.add(length)) failed_ = true;
  }
  void quoted(std::string_view text, bool is_key);
  // Counting sinks: adds the length quoted() would write.
  void count_quoted(std::string_view text, bool is_key);
  // Text sinks, and keys whose pattern is not usable.
  void written_key(const KeyPattern& pattern, std::string_view name);
  // A record field's key handed to the tree writer, while nothing failed.
  void tree_field_key(std::string_view name);
  // The tree writer's side of the writes (emit.cpp), only while nothing failed.
  void tree_begin(bool object);
  void tree_end();
  void tree_text_write(std::string_view text, bool is_key);
  void tree_number(const Number& n);
  inline void quoted_short(std::string_view text, bool is_key);
  // Value and Content trees (emit.cpp only).
  template <class Tree>
  void tree(const Tree& root);
  template <class Tree>
  void scalar(const Tree& node);
  template <class Holder>
  void tree_text(const Holder& holder, std::string_view text, bool is_key);
  void quoted_with_escapes(std::string_view text, std::size_t plain, bool is_key);

  Sink& sink_;
  std::string* text_;  // set for text sinks, which never fail
  TreeWriter* tree_ = nullptr;
  // Text sinks: the written text ends at cursor_ with spare room up to end_, in the string or
  // in the thread's output blocks; both null while the string's length is settled.
  char* cursor_ = nullptr;
  char* end_ = nullptr;
  OutputBlocks* blocks_ = nullptr;  // held while the text is written into them
  int exceptions_at_take_ = 0;      // std::uncaught_exceptions() when the blocks were taken
  FloatStyle style_;
  bool settle_each_write_;
  bool need_comma_ = false;
  bool failed_ = false;
  bool counts_;  // false for an uncounted sink: string and number lengths are not worked out
  Payloads payloads_ = Payloads::Written;
};

// The length of `text` written as a JSON string: its bytes, its quotes and what its escapes add.
std::uint64_t quoted_length(std::string_view text);

// Compact text of a tree, and its length in bytes without building it.
std::string to_compact_text(const Value& value);
std::string to_compact_text(const Content& content);
std::uint64_t compact_length(const Value& value);
std::uint64_t compact_length(const Content& content);
// Compact text with floats in the JSON number display ("1e+16").
std::string to_display_text(const Value& value);

}  // namespace qo::json
