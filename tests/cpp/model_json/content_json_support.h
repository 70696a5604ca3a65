#pragma once
// Helpers of the content codec tests: parse a JSON text into a value tree or buffered content,
// read a record from either, and print what the text writer and the value writer give.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/json/codec.h"
#include "common/json/content.h"
#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"

namespace qo::model::content_testing {

namespace json = qo::json;

enum class ContentRoad { Tree, Buffered };

inline const char* road_name(ContentRoad road) { return road == ContentRoad::Tree ? "value tree" : "buffered"; }

inline json::Value tree_of(std::string_view text) {
  auto value = json::parse_value(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value ? std::move(*value) : json::Value();
}

inline json::ContentTree buffered_of(std::string_view text) {
  auto content = json::parse_content(text);
  EXPECT_TRUE(content.has_value()) << text;
  return content ? std::move(*content) : json::ContentTree();
}

template <class T>
json::Result<T> read_as(std::string_view text, const json::Codec<T>& codec, ContentRoad road) {
  return road == ContentRoad::Tree ? json::read_value(tree_of(text), codec)
                            : json::read_content(buffered_of(text), codec);
}

// The message of a failed read, or "" when the read succeeded.
template <class T>
std::string error_of(const json::Result<T>& result) {
  return result ? std::string() : result.error().display();
}

// Text writer output (declaration order).
template <class T>
std::string text_of(const T& record, const json::Codec<T>& codec) {
  return json::write_text(record, codec);
}

// Value writer output, printed (keys in byte order).
template <class T>
std::string tree_text_of(const T& record, const json::Codec<T>& codec) {
  return json::to_compact_text(json::write_value(record, codec));
}

// Reads `text` on `road` and gives the text writer's output, or the error message.
template <class T>
std::string rewrite(std::string_view text, const json::Codec<T>& codec, ContentRoad road) {
  auto read = read_as(text, codec, road);
  return read ? text_of(*read, codec) : read.error().display();
}

// A case of a table: the input, and the text writer's output or the error message.
struct Rewrite {
  const char* input;
  const char* expected;
};

template <class T>
void expect_rewrites(const json::Codec<T>& codec, std::initializer_list<Rewrite> cases,
                     std::initializer_list<ContentRoad> roads = {ContentRoad::Tree, ContentRoad::Buffered}) {
  for (const Rewrite& c : cases) {
    for (ContentRoad road : roads) {
      EXPECT_EQ(rewrite(c.input, codec, road), c.expected) << c.input << " (" << road_name(road) << ")";
    }
  }
}

}  // namespace qo::model::content_testing
