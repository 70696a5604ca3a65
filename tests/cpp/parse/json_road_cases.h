#pragma once
// Table-driven reading cases for record codecs: a JSON text is parsed into a value tree or into
// buffered content, read by the record's reader on that road, and the outcome is the record
// written back as compact text or the reader's error message.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "common/json/content.h"
#include "common/json/emit.h"
#include "common/json/error.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"

namespace qo::model::testing {

enum class Roads { Both, TreeOnly, BufferedOnly };

struct RoadCase {
  std::string input;
  std::string expected;  // compact text written back, or "error: <message>"
  Roads roads = Roads::Both;
};

// Runs `write(emitter, ...)` into a fresh text sink.
template <class Write>
std::string emitted(Write write) {
  std::string text;
  auto sink = json::Sink::text(text);
  json::Emitter out(sink);
  write(out);
  return text;
}

template <class T, class Write>
std::string outcome(const json::Result<T>& read, Write write) {
  if (!read) return "error: " + read.error().message;
  return emitted([&](json::Emitter& out) { write(out, *read); });
}

inline json::Value tree_of(std::string_view text) {
  auto value = json::parse_value(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value ? std::move(*value) : json::Value();
}

inline json::Content content_of(std::string_view text) {
  auto content = json::parse_content(text);
  EXPECT_TRUE(content.has_value()) << text;
  return content ? std::move(*content) : json::Content();
}

// Checks every case on the roads it names. `read_tree` and `read_buffered` take the parsed
// input and return the outcome text.
template <class ReadTree, class ReadBuffered>
void check_cases(std::span<const RoadCase> cases, ReadTree read_tree, ReadBuffered read_buffered) {
  for (const RoadCase& c : cases) {
    SCOPED_TRACE(c.input);
    if (c.roads != Roads::BufferedOnly) {
      EXPECT_EQ(read_tree(tree_of(c.input)), c.expected) << "value tree";
    }
    if (c.roads != Roads::TreeOnly) {
      EXPECT_EQ(read_buffered(content_of(c.input)), c.expected) << "buffered";
    }
  }
}

// Records read only from buffered content: every case runs on that road.
template <class ReadBuffered>
void check_buffered_cases(std::span<const RoadCase> cases, ReadBuffered read_buffered) {
  for (const RoadCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(read_buffered(content_of(c.input)), c.expected);
  }
}

// A JSON array text of `count` nulls.
inline std::string nulls(std::size_t count) {
  std::string text = "[";
  for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "null" : ",null";
  return text + "]";
}

}  // namespace qo::model::testing
