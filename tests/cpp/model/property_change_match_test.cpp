/*
 * Checks that the matcher gives four exact keys the indexes 0 to 3 and answers 4 for the other
 * keys tried.
 */
#include "model/property_change_match.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

namespace qo::model {
namespace {

TEST(PropertyChangeMatch, MapsTheFourKeysAndNothingElse) {
  struct Case {
    std::string_view key;
    std::size_t index;
  };
  // The explicit length 5 keeps the trailing NUL in the view, so a match that stopped at NUL would
  // fail.
  const Case cases[] = {
      {"type", 0},  {"info", 1},  {"previousFormatting", 2}, {"currentFormatting", 3},
      {"Type", 4},  {"typ", 4},   {"types", 4},              {"", 4},
      {"previous", 4}, {"currentformatting", 4}, {std::string_view("info\0", 5), 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(match_property_change_field_bytes(c.key), c.index) << c.key;
  }
}

}  // namespace
}  // namespace qo::model
