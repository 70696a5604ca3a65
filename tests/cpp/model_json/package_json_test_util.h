#pragma once
// Small helpers for the package-level record tests: JSON text to a value tree and back.
#include <gtest/gtest.h>

#include <string>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"

namespace qo::model::testing {

inline json::Value tree(const std::string& text) {
  auto value = json::parse_value(text);
  EXPECT_TRUE(value.has_value()) << text << ": " << (value ? "" : value.error().display());
  return value ? std::move(*value) : json::Value();
}

// The error message of a failed read, or "ok".
template <class Result>
std::string message_of(const Result& result) {
  return result ? std::string("ok") : result.error().display();
}

}  // namespace qo::model::testing
