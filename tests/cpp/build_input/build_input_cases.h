#pragma once
// Test helpers for the build-input readers: a value tree parsed from JSON text (optionally with
// its whole floats made integers, as the bridge does), and what a reader gave, printed with the
// record's writer or as "!" and the error message.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/json/codec.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"
#include "common/json/value_ops.h"

namespace qo::build_input::testing {

inline json::Value tree(std::string_view text) {
  auto parsed = json::parse_value(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  if (!parsed) return json::Value();
  return parsed->root();
}

inline json::Value normalized(std::string_view text) {
  json::Value value = tree(text);
  json::normalize_integral_numbers(value);
  return value;
}

template <class T>
std::string outcome(const json::Result<T>& read, const json::Codec<T>& codec) {
  if (!read) return "!" + read.error().message;
  return json::write_text(*read, codec);
}

// Input text and the expected outcome.
struct Case {
  std::string_view input;
  std::string_view expected;
};

}  // namespace qo::build_input::testing
