#include "common/json/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(EcmaNumberText, MatchesNumberToString) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},         {-0.0, "0"},          {1.0, "1"},         {-1.5, "-1.5"},
      {0.1, "0.1"},       {123456789, "123456789"}, {1e21, "1e+21"}, {1e20, "100000000000000000000"},
      {1e-7, "1e-7"},     {1e-6, "0.000001"},   {1.5e-7, "1.5e-7"}, {1.2345e20, "123450000000000000000"},
      {13.333333333333334, "13.333333333333334"}, {std::nan(""), "NaN"}, {inf, "Infinity"},
      {-inf, "-Infinity"}, {5e-324, "5e-324"},  {1.7976931348623157e308, "1.7976931348623157e+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(qo::json::ecma_number_text(c.value), c.text) << c.text;
}

}  // namespace
