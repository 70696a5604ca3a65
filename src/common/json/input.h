#pragma once
// The three roads a record is read from: JSON text (streamed), buffered content and a value
// tree. Codecs pull values through Input; each road keeps its own rules (the error for surplus
// array elements, depth counting on text, the order in which object members are met).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/content.h"
#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"

namespace qo::json {

enum class Road : std::uint8_t { Text, Buffered, Tree };

// Keys of a root object that a reader must not see: the own keys of a record whose flattened
// members read the same object, and the tag of a union whose variant body reads it.
struct HiddenKeys {
  std::span<const FieldDesc> fields;
  std::string_view tag;
  bool contains(std::string_view key) const;
  bool empty() const { return fields.empty() && tag.empty(); }
};

class Input {
 public:
  virtual ~Input() = default;

  // Which road this is; the engine branches on it once per record or list and then reads the
  // text reader or the buffered nodes directly.
  Road road() const { return road_; }
  virtual Result<Kind> peek() = 0;
  // Consumes the next value and describes it for an error message.
  virtual Result<Found> found() = 0;
  virtual Status read_null() = 0;
  virtual Result<bool> read_bool() = 0;
  virtual Result<Number> read_number() = 0;
  // The view stays valid until the next read.
  virtual Result<std::string_view> read_string() = 0;
  virtual Status begin_object() = 0;
  // The next member's key, or nullopt once the object has ended.
  virtual Result<std::optional<std::string_view>> next_key() = 0;
  virtual Status begin_array() = 0;
  // True when another element follows, false once the array has ended.
  virtual Result<bool> next_element() = 0;
  // Ends an array of which `count` elements were read; surplus elements fail by road.
  virtual Status end_positional(std::size_t count) = 0;
  virtual Status skip() = 0;
  // The next value as buffered content or as a value tree (text: counts depth). Content taken
  // into `arena` may borrow its strings and lists from it, so the arena must outlive it.
  virtual Result<Content> take_content(Arena& arena) = 0;
  Result<ContentTree> take_content();
  virtual Result<Value> take_value() = 0;
  // The buffered node the next read consumes, when it can be used in place.
  virtual const Content* current_content() const { return nullptr; }
  // The value-tree node the next read consumes (Tree road only).
  virtual const Value* current_value() const { return nullptr; }
  // Adds the reader's position to errors made while streaming text.
  virtual Error stamp(Error error) const { return error; }

  // A refusal of the next value: "invalid type: <found>, expected <expecting>".
  Error refuse(std::string_view expecting);

 protected:
  explicit Input(Road road) : road_(road) {}

 private:
  Road road_;
};

class TextInput final : public Input {
 public:
  explicit TextInput(TextReader& reader) : Input(Road::Text), reader_(reader) {}
  TextReader& reader() const { return reader_; }
  Result<Kind> peek() override;
  Result<Found> found() override;
  Status read_null() override;
  Result<bool> read_bool() override;
  Result<Number> read_number() override;
  Result<std::string_view> read_string() override;
  Status begin_object() override;
  Result<std::optional<std::string_view>> next_key() override;
  Status begin_array() override;
  Result<bool> next_element() override;
  Status end_positional(std::size_t count) override;
  Status skip() override;
  using Input::take_content;
  Result<Content> take_content(Arena& arena) override;
  Result<Value> take_value() override;
  Error stamp(Error error) const override;

 private:
  TextReader& reader_;
};

class ContentInput final : public Input {
 public:
  // Reads `root`; `hidden` keys of a root object are passed over.
  explicit ContentInput(const Content& root, HiddenKeys hidden = {});
  // Reads the `count` contents at `first` as one array.
  ContentInput(const Content* first, std::size_t count);

  Result<Kind> peek() override;
  Result<Found> found() override;
  Status read_null() override;
  Result<bool> read_bool() override;
  Result<Number> read_number() override;
  Result<std::string_view> read_string() override;
  Status begin_object() override;
  Result<std::optional<std::string_view>> next_key() override;
  Status begin_array() override;
  Result<bool> next_element() override;
  Status end_positional(std::size_t count) override;
  Status skip() override;
  using Input::take_content;
  Result<Content> take_content(Arena& arena) override;
  Result<Value> take_value() override;
  const Content* current_content() const override;

  // For the engine's direct walk over buffered nodes: the node the next read consumes (as
  // current_content), marking it read, and making `node` the next value to read.
  const Content* next_node() const {
    return root_pending_ && !hidden_.empty() ? nullptr : pending_;
  }
  void pass() {
    pending_ = nullptr;
    root_pending_ = false;
  }
  void present(const Content& node) { pending_ = &node; }

 private:
  struct Frame {
    const Content* items = nullptr;  // array frames
    const Entry* entries = nullptr;  // object frames
    std::size_t index = 0;
    std::size_t size = 0;
    bool hides_keys = false;
  };
  const Content& consume();
  bool pending_is_slice() const { return pending_ == nullptr && slice_first_ != nullptr; }

  const Content* pending_ = nullptr;
  const Content* slice_first_ = nullptr;
  std::size_t slice_count_ = 0;
  HiddenKeys hidden_;
  bool root_pending_ = true;
  std::vector<Frame> frames_;
};

class ValueInput final : public Input {
 public:
  explicit ValueInput(const Value& root, HiddenKeys hidden = {});

  Result<Kind> peek() override;
  Result<Found> found() override;
  Status read_null() override;
  Result<bool> read_bool() override;
  Result<Number> read_number() override;
  Result<std::string_view> read_string() override;
  Status begin_object() override;
  Result<std::optional<std::string_view>> next_key() override;
  Status begin_array() override;
  Result<bool> next_element() override;
  Status end_positional(std::size_t count) override;
  Status skip() override;
  using Input::take_content;
  Result<Content> take_content(Arena& arena) override;
  Result<Value> take_value() override;
  const Value* current_value() const override;

 private:
  struct Frame {
    const Value* array = nullptr;
    const Value* object = nullptr;
    Object::const_iterator member;
    std::size_t index = 0;
    bool hides_keys = false;
  };
  const Value& consume();

  const Value* pending_;
  HiddenKeys hidden_;
  bool root_pending_ = true;
  std::vector<Frame> frames_;
};

}  // namespace qo::json
