#pragma once
// Table helpers for the paragraph formatting codec tests, on top of json_roads.h: one row
// gives an input and what each reading road makes of it, and positional inputs are built
// from a count and the few elements that are not null.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "common/json/emit.h"
#include "model_json/json_roads.h"

namespace qo::model::testing {

// One input and its outcome on each road (the record's text, or "!" and the error message);
// an empty `from_content` means the same as `from_value`. Owning strings, so rows may be built.
struct RoadCase {
  std::string input;
  std::string from_value;
  std::string from_content = {};
};

template <class T>
std::string read_via_value(std::string_view text, const json::Codec<T>& codec) {
  return outcome(read_tree(text, codec), codec);
}

template <class T>
std::string read_via_content(std::string_view text, const json::Codec<T>& codec) {
  return outcome(read_buffered(text, codec), codec);
}

template <class T, std::size_t N>
void expect_roads(const json::Codec<T>& codec, const RoadCase (&cases)[N]) {
  for (const RoadCase& c : cases) {
    const std::string& buffered = c.from_content.empty() ? c.from_value : c.from_content;
    EXPECT_EQ(read_via_value(c.input, codec), c.from_value) << "value tree road: " << c.input;
    EXPECT_EQ(read_via_content(c.input, codec), buffered) << "buffered road: " << c.input;
  }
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

// Text written by an entry point that emits one whole value.
template <class Write>
std::string value_text(Write write) {
  std::string text;
  json::Sink sink = json::Sink::text(text);
  json::Emitter out(sink);
  write(out);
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
