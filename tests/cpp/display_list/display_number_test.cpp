/*
 * Checks how a double becomes a display number: round_display_number picks the value and its kind,
 * and written sends the result through the JSON emitter so that its text can be compared too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/json/emit.h"
#include "layout/display_list/display_number.h"

namespace qo::display {
namespace {

std::string written(const DisplayNumber& n) {
  std::string text;
  json::Sink sink = json::Sink::text(text);
  json::Emitter out(sink);
  out.number(n);
  out.finish();
  return text;
}

// Halves round away from zero: 1.0625 becomes 1.063 and -1.0625 becomes -1.063. A result without a
// fraction turns into an integer only while its magnitude is below 9e15; NaN and the infinities
// become 0.
TEST(DisplayNumber, RoundsToThousandthsAndKeepsWholeValuesAsIntegers) {
  const struct {
    double value;
    std::string_view text;
    bool integer;
  } cases[] = {
      {816.0, "816", true},
      {14.6666, "14.667", false},
      {1.0625, "1.063", false},
      {-1.0625, "-1.063", false},
      {-0.0001, "0", true},
      {-0.0, "0", true},
      {-3.0, "-3", true},
      {2.9999, "3", true},
      {0.0005, "0.001", false},
      {9e15, "9000000000000000.0", false},
      {-9e15, "-9000000000000000.0", false},
      {8999999999999999.0, "8999999999999999", true},
      {1e300, "1e300", false},
      {std::nan(""), "0", true},
      {std::numeric_limits<double>::infinity(), "0", true},
      {-std::numeric_limits<double>::infinity(), "0", true},
      {std::numeric_limits<double>::max(), "1.7976931348623157e308", false},  // not 0 on overflow
  };
  for (const auto& c : cases) {
    const DisplayNumber n = round_display_number(c.value);
    EXPECT_EQ(written(n), c.text) << c.value;
    EXPECT_EQ(n.is_integer(), c.integer) << c.value;
  }
  // The text cannot tell the two integer kinds apart, so they are checked here.
  EXPECT_EQ(round_display_number(-3.0).kind, DisplayNumber::Kind::I64);
  EXPECT_EQ(round_display_number(-0.0).kind, DisplayNumber::Kind::U64);
}

}  // namespace
}  // namespace qo::display
