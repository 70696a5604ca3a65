#pragma once
// Builds, from the writes of an Emitter, the value tree that reading the Emitter's text back
// would give, without writing the text: strings and keys as written, numbers as they read back
// (a float that is not finite as null), and objects sorted by key with a repeated key's last
// value. The tree lives in one arena.
//
// Text that would not read back is not built: a string or key that is not UTF-8 as the reader
// checks it, or containers nested past the reader's depth allowance. The writer then says so
// (readable() is false) and its tree is not to be used.
//
// Objects of one kind can also be handed over as their text: those whose first member is a
// given key holding one of given strings. Each such object outside another is written as text
// too, as the Emitter would write it. An object of that kind whose key is not its first member
// cannot be taken so, and makes the writer unreadable.
//
// Or the writer builds nothing and hands every write on, in written order, to a receiver that
// makes its own objects from them, so a record reaches them without its text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/arena.h"
#include "common/json/emit.h"
#include "common/json/number.h"
#include "common/json/open_container.h"
#include "common/json/scratch_nodes.h"
#include "common/json/tree_placement.h"
#include "common/json/value.h"

namespace qo::json {

// The writes of an Emitter, in written order; keys and strings as written, numbers as given.
class WriteReceiver {
 public:
  virtual ~WriteReceiver() = default;
  virtual void begin(bool object) = 0;
  virtual void end() = 0;  // of the innermost open object or array
  virtual void key(std::string_view name) = 0;
  virtual void string(std::string_view text) = 0;
  virtual void number(const Number& n) = 0;
  virtual void boolean(bool b) = 0;
  virtual void null() = 0;
};

class TreeWriter {
 public:
  // Objects to hand over as text, and where their texts go, in the order they are written.
  struct TextCapture {
    std::string_view key;
    std::span<const std::string_view> values;
    std::vector<std::string>* texts = nullptr;
  };

  // `depth_allowance` as the text reader takes it: containers may nest one level less deep.
  explicit TreeWriter(std::uint32_t depth_allowance);
  TreeWriter(std::uint32_t depth_allowance, TextCapture capture);
  // Builds no tree: hands the writes to `receiver`, which outlives the writer.
  explicit TreeWriter(WriteReceiver& receiver);
  TreeWriter(const TreeWriter&) = delete;
  TreeWriter& operator=(const TreeWriter&) = delete;
  ~TreeWriter();

  void begin_object() { open(true); }
  void begin_array() { open(false); }
  void end() { close(); }  // of the innermost open object or array
  // `known_utf8` for names that need no check, as the keys of record fields. Inline while
  // nothing is handed on or captured: that is nearly every write of a model's tree.
  void key(std::string_view name, bool known_utf8 = false) {
    if (!builds_plainly()) return key_otherwise(name, known_utf8);
    if (known_utf8 || checks_out(name)) add_key(name);
  }
  void string(std::string_view text) {
    if (!builds_plainly() || key_is_capture_key_) return string_otherwise(text);
    if (checks_out(text)) slot() = Value(String(arena_, text));
  }
  // A string of `size` bytes of ASCII that `write` writes, in place in the tree's arena while
  // the tree is built plainly.
  void ascii_string(std::size_t size, TextWrite write, const void* context);
  void number(const Number& n);
  void boolean(bool b);
  void null();

  bool readable() const { return readable_; }
  // The tree written; only once the writes are complete and readable.
  ValueTree take();

 private:
  class Capturing;

  void open(bool object);
  void close();
  // Whether the writes build the tree, with no object being captured.
  bool builds_plainly() const { return receiver_ == nullptr && readable_ && !capturing_; }
  void key_otherwise(std::string_view name, bool known_utf8);
  void string_otherwise(std::string_view text);
  void add_key(std::string_view name) {
    key_is_capture_key_ = capture_.texts != nullptr && same_text(name, capture_.key);
    // The members of the innermost object are the run from its start: those of objects inside
    // it left the run when they closed.
    capture_key_first_ = members_.size() == open_.back().first;
    new (members_.push_uninitialized()) Object::Member{String(arena_, name), Value()};
  }
  // Keys are short: a byte loop settles them without a call.
  static bool same_text(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  // The node the next value fills, made where the innermost open container keeps it.
  Value& slot() {
    if (open_.empty()) return root_;
    if (open_.back().object) return members_[members_.size() - 1].value;
    return items_.emplace_back();
  }
  // As the text reader checks strings: every byte from 0x80 starts a well-formed UTF-8
  // sequence. Text of up to sixteen ASCII bytes, most of it, is checked without a call.
  bool checks_out(std::string_view text) {
    if (text.size() < 8) {
      unsigned char high = 0;
      for (const char c : text) high |= static_cast<unsigned char>(c);
      if ((high & 0x80) == 0) return true;
    } else if (text.size() <= 16) {
      std::uint64_t first;
      std::uint64_t last;
      std::memcpy(&first, text.data(), 8);
      std::memcpy(&last, text.data() + text.size() - 8, 8);
      if (((first | last) & 0x8080808080808080ull) == 0) return true;
    }
    return checks_out_slowly(text);
  }
  bool checks_out_slowly(std::string_view text);
  void note_capture_value(std::string_view text);
  // A bit for each capture value's length and first byte: most strings after the capture key
  // are told apart from every capture value by one test.
  static std::uint64_t capture_value_bit(std::string_view text) {
    const unsigned first = text.empty() ? 0 : static_cast<unsigned char>(text.front());
    return std::uint64_t{1} << ((text.size() * 7 + first) & 63);
  }

  Arena arena_;
  ValueTreePlacement placement_;
  ScratchNodes<Value> items_;
  ScratchNodes<Object::Member> members_;
  std::vector<OpenContainer> open_;
  Value root_;
  std::uint32_t depth_allowance_;
  bool readable_ = true;

  TextCapture capture_;
  std::uint64_t capture_value_bits_ = 0;  // capture_value_bit of each capture value
  bool key_is_capture_key_ = false;    // the key just written is the capture key
  bool capture_key_first_ = false;     // ... and the first member of its object
  std::unique_ptr<Capturing> capturing_;  // the object being taken as text, if any
  WriteReceiver* receiver_ = nullptr;     // set when the writes are handed on instead
};

}  // namespace qo::json
