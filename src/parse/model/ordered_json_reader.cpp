/*
 * Parses one JSON value from text into buffered content and leaves out object members keyed
 * "sourceOrdinal" at every depth. read_dropping looks at the next kind and hands arrays and
 * objects to their readers, which call it again for each kept child, so the filter reaches nested
 * values. Items and entries keep the order of the text, and the first error ends the parse.
 */
#include "parse/model/ordered_json_reader.h"

#include <cmath>
#include <string>

#include "common/json/text_reader.h"

namespace qo::model {
namespace {

using qo::json::Content;
using qo::json::Result;
using qo::json::TextReader;

Result<Content> read_dropping(TextReader& reader);

Result<Content> read_array(TextReader& reader) {
  if (auto begun = reader.begin_array(); !begun) return std::unexpected(begun.error());
  qo::json::Items items;
  while (true) {
    auto more = reader.next_element();
    if (!more) return std::unexpected(more.error());
    if (!*more) return Content(std::move(items));
    auto item = read_dropping(reader);
    if (!item) return item;
    items.push_back(std::move(*item));
  }
}

Result<Content> read_object(TextReader& reader) {
  if (auto begun = reader.begin_object(); !begun) return std::unexpected(begun.error());
  qo::json::Entries entries;
  while (true) {
    auto key = reader.next_key();
    if (!key) return std::unexpected(key.error());
    if (!*key) return Content(std::move(entries));
    // The value must be skipped as well as the key, or the reader would not stand at the next key.
    // For example, {"a":1,"sourceOrdinal":7,"b":2} becomes entries a and b.
    if (**key == "sourceOrdinal") {
      if (auto skipped = reader.skip(); !skipped) return std::unexpected(skipped.error());
      continue;
    }
    std::string name(**key);  // the view ends with the next read
    auto value = read_dropping(reader);
    if (!value) return value;
    entries.push_back({std::move(name), std::move(*value)});
  }
}

Result<Content> read_dropping(TextReader& reader) {
  auto kind = reader.peek();
  if (!kind) return std::unexpected(kind.error());
  switch (*kind) {
    case qo::json::Kind::Null:
      if (auto read = reader.read_null(); !read) return std::unexpected(read.error());
      return Content();
    case qo::json::Kind::Bool: {
      auto read = reader.read_bool();
      if (!read) return std::unexpected(read.error());
      return Content(*read);
    }
    case qo::json::Kind::Number: {
      auto read = reader.read_number();
      if (!read) return std::unexpected(read.error());
      // Only the F64 kind is tested, as integers cannot be infinite or NaN. Refusing here keeps
      // values that JSON cannot express out of the content.
      if (read->kind == qo::json::Number::Kind::F64 && !std::isfinite(read->f)) {
        return std::unexpected(reader.error_here("non-finite JSON number"));
      }
      return Content(*read);
    }
    case qo::json::Kind::String: {
      auto read = reader.read_string();
      if (!read) return std::unexpected(read.error());
      return Content(*read);
    }
    case qo::json::Kind::Array: return read_array(reader);
    case qo::json::Kind::Object: return read_object(reader);
  }
  return Content();
}

}  // namespace

// Reads a single value and returns it with the reader's offset after it. Text that follows is
// neither parsed nor refused here, so a caller that needs the whole text consumed has to compare
// the offset.
qo::json::Result<std::pair<qo::json::Content, std::size_t>> read_json_dropping_source_ordinals(
    std::string_view text) {
  TextReader reader(text);
  auto value = read_dropping(reader);
  if (!value) return std::unexpected(value.error());
  return std::pair{std::move(*value), reader.offset()};
}

}  // namespace qo::model
