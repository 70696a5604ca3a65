#pragma once
// Helpers of the text-run tests: members of a primitive as the display-list writer prints them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/json/emit.h"
#include "common/json/text_reader.h"
#include "common/json/value_ops.h"
#include "layout/display_list/primitive_json.h"

namespace qo::display_builder::testing {

// The member at a JSON pointer of the primitive's written object, compact, object keys sorted;
// "<absent>" when absent.
inline std::string written(const display::Primitive& primitive, std::string_view pointer) {
  const std::string text = display::primitive_text(primitive);
  auto parsed = json::parse_value(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  if (!parsed) return "<unreadable>";
  const json::Value* member = json::json_pointer(parsed->root(), pointer);
  return member ? json::to_compact_text(*member) : "<absent>";
}

// The "kind" of each primitive, with the "deco" of decorations ("decoration:strike").
inline std::vector<std::string> kinds_of(const std::vector<display::Primitive>& primitives) {
  std::vector<std::string> kinds;
  for (const auto& p : primitives) {
    std::string kind = written(p, "/kind");
    kind = kind.substr(1, kind.size() - 2);
    if (kind == "decoration") {
      const std::string deco = written(p, "/deco");
      kind += ":" + deco.substr(1, deco.size() - 2);
    }
    kinds.push_back(kind);
  }
  return kinds;
}

}  // namespace qo::display_builder::testing
