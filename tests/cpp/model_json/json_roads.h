#pragma once
// Test helpers that drive one record codec through the reading roads (value tree and buffered
// content, both parsed from a JSON text) and the two writers, so that cases can be tables of
// input text and expected output.
#include <gtest/gtest.h>

#include <string>
#include <span>
#include <string_view>

#include "common/json/codec.h"
#include "common/json/content.h"
#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"

namespace qo::model::testing {

enum class Road { Tree, Buffered, Both };

// One reading case: `expect` is the declaration-order text of the record read, or, after a
// leading "!", the exact error message.
struct ReadCase {
  std::string_view input;
  std::string_view expect;
  Road road = Road::Both;
};

template <class T>
std::string outcome(const json::Result<T>& read, const json::Codec<T>& codec) {
  if (!read) return "!" + read.error().message;
  return json::write_text(*read, codec);
}

template <class T>
json::Result<T> read_tree(std::string_view text, const json::Codec<T>& codec) {
  auto tree = json::parse_value(text);
  if (!tree) return std::unexpected(tree.error());
  return json::read_value(*tree, codec);
}

template <class T>
json::Result<T> read_buffered(std::string_view text, const json::Codec<T>& codec) {
  auto content = json::parse_content(text);
  if (!content) return std::unexpected(content.error());
  return json::read_content(*content, codec);
}

template <class T>
void check_reads(std::span<const ReadCase> cases, const json::Codec<T>& codec) {
  for (const ReadCase& c : cases) {
    if (c.road != Road::Buffered) {
      EXPECT_EQ(outcome(read_tree(c.input, codec), codec), c.expect) << "value tree: " << c.input;
    }
    if (c.road != Road::Tree) {
      EXPECT_EQ(outcome(read_buffered(c.input, codec), codec), c.expect) << "buffered: " << c.input;
    }
  }
}

// The text a value tree of the record prints as: members in byte order of their keys.
template <class T>
std::string tree_text(const T& record, const json::Codec<T>& codec) {
  return json::to_compact_text(json::write_value(record, codec));
}

// Both writers, then both readers, give the record back.
template <class T>
void expect_round_trip(const T& record, const json::Codec<T>& codec) {
  const json::Value tree = json::write_value(record, codec);
  auto from_tree = json::read_value(tree, codec);
  ASSERT_TRUE(from_tree) << from_tree.error().message;
  EXPECT_TRUE(*from_tree == record) << json::to_compact_text(tree);

  const std::string text = json::write_text(record, codec);
  EXPECT_EQ(json::text_length(record, codec), text.size());
  auto from_text = read_buffered(text, codec);
  ASSERT_TRUE(from_text) << from_text.error().message << " in " << text;
  EXPECT_TRUE(*from_text == record) << text;
}

}  // namespace qo::model::testing
