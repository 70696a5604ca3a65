/*
 * Collects the children of open containers in two shared runs, items_ for array elements and
 * members_ for object members, while open_ records where the run of each container starts. Closing
 * a container moves its run into the arena and puts the result in the node made when it opened. A
 * write goes to the receiver if there is one, is dropped once readable_ is false, and is repeated
 * to the capturing Emitter while an object is taken as text. Calls must be balanced and a key must
 * come before a member's value, since slot() fills the last member without a check.
 */
#include "common/json/tree_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "common/json/text_scan.h"

namespace qo::json {

// The object being taken as text: an Emitter writing it, and how deep the writes are in it.
class TreeWriter::Capturing {
 public:
  Capturing() : sink_(Sink::text(text_)), out_(sink_) {}

  Emitter& out() { return out_; }
  std::uint32_t depth = 0;  // containers open in the object, the object itself included
  std::string take() {
    out_.finish();
    return std::move(text_);
  }

 private:
  // The order matters: sink_ is built over text_ and out_ over sink_, and members are constructed
  // as declared and destroyed in reverse.
  std::string text_;
  Sink sink_;
  Emitter out_;
};

TreeWriter::TreeWriter(std::uint32_t depth_allowance) : TreeWriter(depth_allowance, TextCapture{}) {}

TreeWriter::TreeWriter(std::uint32_t depth_allowance, TextCapture capture)
    : placement_(arena_), depth_allowance_(depth_allowance), capture_(capture) {
  for (const std::string_view value : capture_.values) capture_value_bits_ |= capture_value_bit(value);
}

TreeWriter::TreeWriter(WriteReceiver& receiver) : TreeWriter(0) { receiver_ = &receiver; }

// Defined here because destroying capturing_ needs the complete Capturing type.
TreeWriter::~TreeWriter() = default;

void TreeWriter::ascii_string(std::size_t size, TextWrite write, const void* context) {
  if (builds_plainly() && !key_is_capture_key_) {
    slot() = Value(String::written_in_arena(arena_, size, write, context));
    return;
  }
  // The text is needed outside the arena first, to be handed on, compared with the capture values
  // or captured.
  const String text = String::written(size, write, context);
  string_otherwise(text.view());
}

bool TreeWriter::checks_out_slowly(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      if ((word & 0x8080808080808080ull) != 0) break;
      p += 8;
    }
    // A text whose tail was eaten in whole words ends here; without this test the next line would
    // read past the end.
    if (p == end) break;
    if (static_cast<unsigned char>(*p) < 0x80) {
      ++p;
      continue;
    }
    const std::size_t length = scan::utf8_sequence_length(p, end);
    if (length == 0) {
      readable_ = false;
      return false;
    }
    p += length;
  }
  return true;
}

void TreeWriter::open(bool object) {
  if (receiver_ != nullptr) return receiver_->begin(object);
  if (!readable_) return;
  if (capturing_) {
    object ? capturing_->out().begin_object() : capturing_->out().begin_array();
    ++capturing_->depth;
  }
  key_is_capture_key_ = false;
  // With an allowance of 3, two containers may be open: a third finds 2 + 1 >= 3 and is refused.
  if (open_.size() + 1 >= depth_allowance_) {
    readable_ = false;
    return;
  }
  (void)slot();  // an element's node is made now and filled when the container closes
  // The start is taken after slot(), so the container's own node stays in the run around it.
  open_.push_back(OpenContainer{object ? members_.size() : items_.size(), object});
}

void TreeWriter::close() {
  if (receiver_ != nullptr) return receiver_->end();
  if (!readable_) return;
  if (capturing_) {
    Emitter& out = capturing_->out();
    const OpenContainer& innermost = open_.back();
    innermost.object ? out.end_object() : out.end_array();
    if (--capturing_->depth == 0) {
      capture_.texts->push_back(capturing_->take());
      capturing_.reset();
    }
  }
  // Copied, as pop_back ends the life of the element. If members_ holds a, b, c and closing.first
  // is 1, b and c go to the closed object and a, last again, receives it.
  const OpenContainer closing = open_.back();
  open_.pop_back();
  Value closed;
  if (closing.object) {
    closed = Value(placement_.place_members(
        std::span<Object::Member>(members_.data() + closing.first, members_.size() - closing.first)));
    members_.drop_from(closing.first);
  } else {
    const std::size_t count = items_.size() - closing.first;
    closed = Value(Array::borrowed(items_.move_to(arena_, closing.first), count));
  }
  // The node made for the container when it opened: the last of the run around it, or the root.
  Value& filled = open_.empty() ? root_
                  : open_.back().object ? members_[members_.size() - 1].value
                                        : items_[items_.size() - 1];
  filled = std::move(closed);
}

void TreeWriter::key_otherwise(std::string_view name, bool known_utf8) {
  if (receiver_ != nullptr) return receiver_->key(name);
  if (!readable_ || (!known_utf8 && !checks_out(name))) return;
  if (capturing_) capturing_->out().key(name);
  add_key(name);
}

void TreeWriter::note_capture_value(std::string_view text) {
  key_is_capture_key_ = false;
  // A clear bit rules the text out; a set bit may be shared, so the values are compared too. "ab"
  // gives 2 * 7 + 97 = 111 and "h" gives 7 + 104 = 111, both bit 47.
  if (capturing_ || (capture_value_bits_ & capture_value_bit(text)) == 0 ||
      std::ranges::find(capture_.values, text) == capture_.values.end())
    return;
  if (!capture_key_first_) {
    readable_ = false;  // its text before the key is gone
    return;
  }
  capturing_ = std::make_unique<Capturing>();
  // The object and its key were written before the capture was known, so they are repeated here;
  // string_otherwise adds the value itself.
  Emitter& out = capturing_->out();
  out.begin_object();
  out.key(capture_.key);
  capturing_->depth = 1;
}

void TreeWriter::string_otherwise(std::string_view text) {
  if (receiver_ != nullptr) return receiver_->string(text);
  if (!readable_ || !checks_out(text)) return;
  if (key_is_capture_key_) note_capture_value(text);
  if (capturing_) capturing_->out().string(text);
  slot() = Value(String(arena_, text));
}

void TreeWriter::number(const Number& n) {
  if (receiver_ != nullptr) return receiver_->number(n);
  if (!readable_) return;
  // Closing a container leaves this flag alone, so in [{"k":1},"a"] with capture key k, "a" would
  // otherwise be tested as the key's value.
  key_is_capture_key_ = false;
  if (capturing_) capturing_->out().number(n);
  // A float that is not finite is written, and read back, as null; an I64 never holds a whole
  // number from zero up (Number keeps those unsigned), just as the text reads them.
  if (n.kind == Number::Kind::F64 && !std::isfinite(n.f)) {
    (void)slot();
    return;
  }
  slot() = Value(n);
}

void TreeWriter::boolean(bool b) {
  if (receiver_ != nullptr) return receiver_->boolean(b);
  if (!readable_) return;
  key_is_capture_key_ = false;
  if (capturing_) capturing_->out().boolean(b);
  slot() = Value(b);
}

void TreeWriter::null() {
  if (receiver_ != nullptr) return receiver_->null();
  if (!readable_) return;
  key_is_capture_key_ = false;
  if (capturing_) capturing_->out().null();
  (void)slot();
}

ValueTree TreeWriter::take() { return ValueTree(std::move(arena_), std::move(root_)); }

}  // namespace qo::json
