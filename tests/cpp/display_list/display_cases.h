#pragma once
// Test helpers of the display list: read a primitive from a JSON text and print it back, so
// that cases are tables of texts.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "layout/display_list/primitive_json.h"

namespace qo::display::testing {

// The compact text written back, or "!" and the error with its position.
inline std::string primitive_outcome(std::string_view text) {
  auto read = read_primitive(text);
  if (!read) return "!" + read.error().display();
  return primitive_text(*read);
}

// The same without the error's position.
inline std::string primitive_message(std::string_view text) {
  auto read = read_primitive(text);
  if (!read) return "!" + read.error().message;
  return primitive_text(*read);
}

struct Case {
  std::string input;
  std::string_view output;  // written text, or "!" and the message (no position)
};

inline void check_primitives(std::span<const Case> cases) {
  for (const Case& c : cases) {
    const std::string got = primitive_message(c.input);
    EXPECT_EQ(got, c.output) << c.input;
    if (got.starts_with("!")) continue;
    // What was written reads back as itself.
    EXPECT_EQ(primitive_message(got), got) << c.input;
  }
}

// A rect primitive with `extra` members after its own keys.
inline std::string rect_with(std::string_view extra) {
  std::string text = R"({"kind":"rect","x":0,"y":0,"w":1,"h":1,"fill":"#000")";
  if (!extra.empty()) text.append(",").append(extra);
  return text + "}";
}

}  // namespace qo::display::testing
