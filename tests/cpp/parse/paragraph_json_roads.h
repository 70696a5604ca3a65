#pragma once
// Test helpers for the paragraph formatting codecs: read a JSON text through the value-tree
// road and the buffered road, and describe the outcome as the text the record is written back
// as, or as the error message.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <string_view>

#include "common/json/codec.h"
#include "common/json/emit.h"
#include "common/json/text_reader.h"

namespace qo::model::testing {

namespace json = qo::json;

// One input and what each road makes of it; an empty `from_content` means the same as
// `from_value`.
struct RoadCase {
  std::string input;
  std::string from_value;
  std::string from_content = {};
};

template <class T>
std::string outcome(const json::Result<T>& read, const json::Codec<T>& codec) {
  return read ? json::write_text(*read, codec) : read.error().message;
}

template <class T>
std::string read_via_value(std::string_view text, const json::Codec<T>& codec) {
  auto tree = json::parse_value(text);
  if (!tree) return "unparsable test input: " + tree.error().display();
  return outcome(json::read_value(*tree, codec), codec);
}

template <class T>
std::string read_via_content(std::string_view text, const json::Codec<T>& codec) {
  auto content = json::parse_content(text);
  if (!content) return "unparsable test input: " + content.error().display();
  return outcome(json::read_content(*content, codec), codec);
}

template <class T, std::size_t N>
void expect_roads(const json::Codec<T>& codec, const RoadCase (&cases)[N]) {
  for (const RoadCase& c : cases) {
    const std::string& buffered = c.from_content.empty() ? c.from_value : c.from_content;
    EXPECT_EQ(read_via_value(c.input, codec), c.from_value) << "value tree road: " << c.input;
    EXPECT_EQ(read_via_content(c.input, codec), buffered) << "buffered road: " << c.input;
  }
}

// The record written into a value tree and printed: keys in byte order.
template <class T>
std::string printed_tree(const T& record, const json::Codec<T>& codec) {
  return json::to_compact_text(json::write_value(record, codec));
}

// Text written by an entry point that emits object members, wrapped in braces.
template <class Write>
std::string members_text(Write write) {
  std::string text;
  json::Sink sink = json::Sink::text(text);
  json::Emitter out(sink);
  out.begin_object();
  write(out);
  out.end_object();
  return text;
}

// A positional array of `count` elements: null except at the given indices.
inline std::string positional(std::size_t count,
                              std::initializer_list<std::pair<std::size_t, std::string_view>> set = {}) {
  std::string text = "[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i) text += ',';
    std::string_view element = "null";
    for (const auto& [index, value] : set)
      if (index == i) element = value;
    text += element;
  }
  return text + "]";
}

}  // namespace qo::model::testing
