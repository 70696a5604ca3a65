/*
 * Gives codecs one pull interface over three sources: JSON text, a buffered Content tree and a
 * Value tree. The text input forwards to its reader, while the tree inputs walk nodes they do not
 * own, holding the next value in pending_ and the open containers on a stack of frames. next_key
 * and next_element set the pending value, and reading, taking or skipping it uses it up. Keys
 * hidden by the caller are left out of the root object only, not of nested ones.
 */
#include "common/json/input.h"

#include "common/internal_fault.h"
#include "common/json/codec.h"
#include "common/json/text_reader.h"

namespace qo::json {

namespace {

// Reports a wrong order of calls by the program, such as reading twice without moving on. It
// throws, whereas bad input comes back as an Error.
[[noreturn]] void misuse(const char* what) { throw InternalFault(std::string("JSON input: ") + what); }

}  // namespace

bool HiddenKeys::contains(std::string_view key) const {
  // Without the empty test, an unset tag would hide a member whose key is the empty string.
  if (!tag.empty() && key == tag) return true;
  // A flattened field is passed over, so a member that happens to bear its key stays visible.
  for (const FieldDesc& f : fields)
    if (!f.flatten && f.key == key) return true;
  return false;
}

Result<ContentTree> Input::take_content() {
  Arena arena;
  // The overload with an arena does the reading. The arena then moves into the ContentTree
  // together with the root, so memory the nodes use there lives as long as they do.
  auto root = take_content(arena);
  if (!root) return std::unexpected(std::move(root.error()));
  return ContentTree(std::move(arena), std::move(*root));
}

// Uses up the pending value to describe it, so the caller must not read it afterwards. If finding
// the value fails, that error is returned in place of the type mismatch.
Error Input::refuse(std::string_view expecting) {
  auto f = found();
  if (!f) return f.error();
  return invalid_type(*f, expecting);
}

// ---- text

Result<Kind> TextInput::peek() { return reader_.peek(); }
Result<Found> TextInput::found() { return reader_.read_found(); }
Status TextInput::read_null() { return reader_.read_null(); }
Result<bool> TextInput::read_bool() { return reader_.read_bool(); }
Result<Number> TextInput::read_number() { return reader_.read_number(); }
Result<std::string_view> TextInput::read_string() { return reader_.read_string(); }
Status TextInput::begin_object() { return reader_.begin_object(); }
Result<std::optional<std::string_view>> TextInput::next_key() { return reader_.next_key(); }
Status TextInput::begin_array() { return reader_.begin_array(); }
Result<bool> TextInput::next_element() { return reader_.next_element(); }
// The count is dropped; the reader words its own error.
Status TextInput::end_positional(std::size_t) { return reader_.end_positional(); }
Status TextInput::skip() { return reader_.skip(); }
Result<Content> TextInput::take_content(Arena& arena) { return reader_.read_content(arena); }
// The caller keeps the value, so it is copied out of the arena it was read into.
Result<Value> TextInput::take_value() {
  auto tree = reader_.read_value();
  if (!tree) return std::unexpected(tree.error());
  return Value(tree->root());
}
Error TextInput::stamp(Error error) const { return reader_.stamp(std::move(error)); }

// ---- buffered content

ContentInput::ContentInput(const Content& root, HiddenKeys hidden)
    : Input(Road::Buffered), pending_(&root), hidden_(hidden) {}

// Presents a run of Content items as if it were an array, though no array node exists for it. The
// methods below therefore test for a pending slice before they touch pending_.
ContentInput::ContentInput(const Content* first, std::size_t count)
    : Input(Road::Buffered), slice_first_(first), slice_count_(count) {}

// Clears pending_ so that a second read is caught, and root_pending_ so that hiding ends with the
// root. Callers that need to know whether keys are hidden must work that out before calling this.
const Content& ContentInput::consume() {
  if (pending_ == nullptr) misuse("no value to read");
  const Content* c = pending_;
  pending_ = nullptr;
  root_pending_ = false;
  return *c;
}

Result<Kind> ContentInput::peek() {
  // The slice stays pending after a peek, like a node does.
  if (pending_is_slice()) return Kind::Array;
  if (pending_ == nullptr) misuse("no value to peek");
  return pending_->kind();
}

Result<Found> ContentInput::found() {
  if (pending_is_slice()) {
    slice_first_ = nullptr;
    return Found::sequence();
  }
  return found_of(consume());
}

// As in the other scalar readers, the value is used up even when its type is wrong, so a caller
// cannot try another type on it.
Status ContentInput::read_null() {
  const Content& node = consume();
  if (!node.is_null()) return std::unexpected(invalid_type(found_of(node), "unit"));
  return ok();
}
Result<bool> ContentInput::read_bool() {
  const Content& node = consume();
  if (!node.is_bool()) return std::unexpected(invalid_type(found_of(node), "a boolean"));
  return node.as_bool();
}
Result<Number> ContentInput::read_number() {
  const Content& node = consume();
  if (!node.is_number()) return std::unexpected(invalid_type(found_of(node), "a number"));
  return node.as_number();
}
Result<std::string_view> ContentInput::read_string() {
  const Content& node = consume();
  if (!node.is_string()) return std::unexpected(invalid_type(found_of(node), "a string"));
  return std::string_view(node.as_string());
}

Status ContentInput::begin_object() {
  // Computed before consume(), which resets root_pending_; afterwards it would be false even for
  // the root.
  const bool hides = root_pending_ && !hidden_.empty();
  const Content& node = consume();
  if (!node.is_object()) return std::unexpected(invalid_type(found_of(node), "a map"));
  const Entries& entries = node.as_object();
  frames_.push_back(Frame{nullptr, entries.data(), 0, entries.size(), hides});
  return ok();
}

Result<std::optional<std::string_view>> ContentInput::next_key() {
  Frame& top = frames_.back();
  while (top.index < top.size) {
    // The index moves on before the hidden check, so skipping a key cannot loop forever. The
    // returned key is a view into the tree, which must outlive it.
    const Entry& entry = top.entries[top.index++];
    if (top.hides_keys && hidden_.contains(entry.key)) continue;
    pending_ = &entry.value;
    return std::optional<std::string_view>(entry.key);
  }
  // The end of the object also closes its frame. Another call after the empty result would act on
  // the enclosing container.
  frames_.pop_back();
  return std::optional<std::string_view>();
}

Status ContentInput::begin_array() {
  if (pending_is_slice()) {
    // The slice becomes an ordinary array frame, so next_element and end_positional need no
    // special case for it.
    frames_.push_back(Frame{slice_first_, nullptr, 0, slice_count_, false});
    slice_first_ = nullptr;
    root_pending_ = false;
    return ok();
  }
  const Content& node = consume();
  if (!node.is_array()) return std::unexpected(invalid_type(found_of(node), "a sequence"));
  const Items& items = node.as_array();
  frames_.push_back(Frame{items.data(), nullptr, 0, items.size(), false});
  return ok();
}

Result<bool> ContentInput::next_element() {
  Frame& top = frames_.back();
  // Returning false closes the array, so end_positional must not follow it; that call is for
  // callers who stop after a fixed number of elements.
  if (top.index == top.size) {
    frames_.pop_back();
    return false;
  }
  pending_ = &top.items[top.index++];
  return true;
}

Status ContentInput::end_positional(std::size_t count) {
  // Copied rather than referenced, because pop_back destroys the frame while its index and size
  // are still needed. With three items and two read, the index 2 differs from the size 3 and the
  // read fails.
  const Frame top = frames_.back();
  frames_.pop_back();
  if (top.index != top.size) return std::unexpected(invalid_length(top.size, in_sequence_text(count)));
  return ok();
}

Status ContentInput::skip() {
  if (pending_is_slice()) {
    slice_first_ = nullptr;
    return ok();
  }
  consume();
  return ok();
}

// Copies are owned: the arena is not needed.
Result<Content> ContentInput::take_content(Arena&) {
  if (pending_is_slice()) {
    Items items;
    items.reserve(slice_count_);
    for (std::size_t i = 0; i < slice_count_; ++i) items.push_back(slice_first_[i]);
    slice_first_ = nullptr;
    return Content(std::move(items));
  }
  // Only a root object with hidden keys needs filtering; any other node is copied whole below.
  const bool hides = root_pending_ && !hidden_.empty();
  const Content& c = consume();
  if (!hides || !c.is_object()) return c;
  Entries kept;
  for (const Entry& entry : c.as_object())
    if (!hidden_.contains(entry.key)) kept.push_back(entry);
  return Content(std::move(kept));
}

Result<Value> ContentInput::take_value() {
  // A fully visible node converts directly. A slice or a root with hidden keys goes through
  // take_content, which gathers or filters it first, so those rules stay in one place.
  if (!pending_is_slice() && !(root_pending_ && !hidden_.empty())) return to_value(consume());
  auto c = take_content();
  if (!c) return std::unexpected(c.error());
  return to_value(c->root());
}

// Lends the pending node without using it up. Null means there is no node that may be shown whole;
// take_content still gives the filtered copy.
const Content* ContentInput::current_content() const {
  if (root_pending_ && !hidden_.empty()) return nullptr;  // would show hidden keys
  return pending_;
}

// ---- value tree

ValueInput::ValueInput(const Value& root, HiddenKeys hidden)
    : Input(Road::Tree), pending_(&root), hidden_(hidden) {}

// Same contract as ContentInput::consume: one read for each pending value, and the root's hiding
// state must be read beforehand.
const Value& ValueInput::consume() {
  if (pending_ == nullptr) misuse("no value to read");
  const Value* v = pending_;
  pending_ = nullptr;
  root_pending_ = false;
  return *v;
}

Result<Kind> ValueInput::peek() {
  if (pending_ == nullptr) misuse("no value to peek");
  return pending_->kind();
}

Result<Found> ValueInput::found() { return found_of(consume()); }
Status ValueInput::read_null() {
  const Value& node = consume();
  if (!node.is_null()) return std::unexpected(invalid_type(found_of(node), "unit"));
  return ok();
}
Result<bool> ValueInput::read_bool() {
  const Value& node = consume();
  if (!node.is_bool()) return std::unexpected(invalid_type(found_of(node), "a boolean"));
  return node.as_bool();
}
Result<Number> ValueInput::read_number() {
  const Value& node = consume();
  if (!node.is_number()) return std::unexpected(invalid_type(found_of(node), "a number"));
  return node.as_number();
}
Result<std::string_view> ValueInput::read_string() {
  const Value& node = consume();
  if (!node.is_string()) return std::unexpected(invalid_type(found_of(node), "a string"));
  return std::string_view(node.as_string());
}

Status ValueInput::begin_object() {
  const bool hides = root_pending_ && !hidden_.empty();
  const Value& v = consume();
  if (!v.is_object()) return std::unexpected(invalid_type(found_of(v), "a map"));
  // An object frame keeps an iterator instead of an index, so the tree must not change while it is
  // being read.
  frames_.push_back(Frame{nullptr, &v, v.as_object().begin(), 0, hides});
  return ok();
}

Result<std::optional<std::string_view>> ValueInput::next_key() {
  Frame& top = frames_.back();
  const Object& members = top.object->as_object();
  while (top.member != members.end()) {
    // Steps past the member before the hidden check, so that continue goes on to the next one.
    const auto it = top.member++;
    if (top.hides_keys && hidden_.contains(it->first)) continue;
    pending_ = &it->second;
    return std::optional<std::string_view>(it->first);
  }
  frames_.pop_back();
  return std::optional<std::string_view>();
}

Status ValueInput::begin_array() {
  const Value& v = consume();
  if (!v.is_array()) return std::unexpected(invalid_type(found_of(v), "a sequence"));
  frames_.push_back(Frame{&v, nullptr, {}, 0, false});
  return ok();
}

Result<bool> ValueInput::next_element() {
  Frame& top = frames_.back();
  const Array& items = top.array->as_array();
  if (top.index == items.size()) {
    frames_.pop_back();
    return false;
  }
  pending_ = &items[top.index++];
  return true;
}

// Closes an array read by position, without using the count. Reading two of three elements gives
// "invalid length 3, expected fewer elements in array", a wording that differs from the buffered
// input's.
Status ValueInput::end_positional(std::size_t) {
  const Frame top = frames_.back();
  frames_.pop_back();
  const std::size_t size = top.array->as_array().size();
  if (top.index != size)
    return std::unexpected(invalid_length(size, "fewer elements in array"));
  return ok();
}

Status ValueInput::skip() {
  consume();
  return ok();
}

Result<Content> ValueInput::take_content(Arena&) {
  const bool hides = root_pending_ && !hidden_.empty();
  const Value& v = consume();
  // Without hiding, or when the root is not an object, the whole node is converted; a wrong type
  // is left for the later reader to report.
  if (!hides || !v.is_object()) return to_content(v);
  Entries kept;
  for (const auto& [key, member] : v.as_object())
    if (!hidden_.contains(key)) kept.push_back(Entry{key, to_content(member)});
  return Content(std::move(kept));
}

Result<Value> ValueInput::take_value() {
  const bool hides = root_pending_ && !hidden_.empty();
  const Value& v = consume();
  if (!hides || !v.is_object()) return v;
  Object kept;
  // Members come in key order and filtering keeps that order, so each belongs at the end and the
  // hint spares a search: from a, b, c with b hidden, a and then c are appended.
  for (const auto& [key, member] : v.as_object())
    if (!hidden_.contains(key)) kept.emplace_hint(kept.end(), key, member);
  return Value(std::move(kept));
}

const Value* ValueInput::current_value() const {
  // The bare node would expose the hidden keys; take_value returns a copy without them.
  if (root_pending_ && !hidden_.empty()) return nullptr;
  return pending_;
}

}  // namespace qo::json
