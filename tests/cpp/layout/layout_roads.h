#pragma once
// Test helpers for the layout input's records: read one from buffered content parsed from a
// JSON text, and print it back with either writer, so that cases are tables of texts.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "common/json/codec.h"
#include "common/json/content.h"
#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"

namespace qo::layout::testing {

template <class T>
json::Result<T> read_buffered(std::string_view text, const json::Codec<T>& codec) {
  auto content = json::parse_content(text);
  if (!content) return std::unexpected(content.error());
  return json::read_content(*content, codec);
}

// The compact text of what was read, or "!" and the error message.
template <class T>
std::string text_outcome(const json::Result<T>& read, const json::Codec<T>& codec) {
  if (!read) return "!" + read.error().message;
  return json::write_text(*read, codec);
}

// The value tree of the record printed compactly: keys in byte order.
template <class T>
std::string tree_text(const T& record, const json::Codec<T>& codec) {
  return json::to_compact_text(json::write_value(record, codec));
}

// `text` is what the compact writer gives (or "!" and the message); `tree`, when not empty, is
// the value tree printed compactly.
struct Case {
  std::string_view input;
  std::string_view text;
  std::string_view tree = {};
};

template <class T>
void check_cases(std::span<const Case> cases, const json::Codec<T>& codec) {
  for (const Case& c : cases) {
    const auto read = read_buffered(c.input, codec);
    EXPECT_EQ(text_outcome(read, codec), c.text) << c.input;
    if (!c.tree.empty() && read) {
      EXPECT_EQ(tree_text(*read, codec), c.tree) << c.input;
    }
    if (!read) continue;
    // What was written reads back as the same record, on the buffered road and from a tree.
    const auto again = read_buffered(json::write_text(*read, codec), codec);
    ASSERT_TRUE(again) << again.error().message;
    EXPECT_TRUE(*again == *read) << c.input;
    const auto from_tree = json::read_value(json::write_value(*read, codec), codec);
    ASSERT_TRUE(from_tree) << from_tree.error().message;
    EXPECT_TRUE(*from_tree == *read) << c.input;
  }
}

// `count` values, null but where `at` gives a value.
inline std::string positional(std::size_t count, std::initializer_list<std::pair<std::size_t, std::string_view>> at = {}) {
  std::string out = "[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) out += ',';
    std::string_view value = "null";
    for (const auto& [index, text] : at)
      if (index == i) value = text;
    out += value;
  }
  return out + "]";
}

}  // namespace qo::layout::testing
