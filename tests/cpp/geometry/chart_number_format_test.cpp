/*
 * Checks how a number and a format code become label text. A code either yields a string or is
 * refused with nullopt, in which case the data labels use default_number_text instead. The two
 * paths round differently: codes round ties away from zero, while the default text rounds them to
 * even. The last cases cover the helpers that split off literal text and group digits.
 */
#include "layout/geometry/chart_number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/json/number_text.h"

namespace qo::drawingml {
namespace {

struct FormatCase {
  double value;
  std::string code;
  // nullopt means the code was refused, which is different from an empty string: "0;" gives -5 an
  // empty second section and so a valid empty text.
  std::optional<std::string> expected;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ChartNumberFormat, AppliesCodesOrRefusesThem) {
  // Rounding works on the stored double. 2.5 is an exact tie and becomes 3, but 1.005 is stored
  // slightly below its written value and becomes 1.00. A result that rounds to zero loses its
  // minus sign, and no more than nine decimals are written. 1e307 with a percent code is refused,
  // because multiplying by 100 leaves the range of a double.
  const FormatCase cases[] = {
      {1234.5, "#,##0.00", "1,234.50"},
      {-1234.5, "#,##0.00", "-1,234.50"},
      {-1234.5, "#,##0;(#,##0)", "(1,235)"},
      {1234.5678, "$#,##0.00", "$1,234.57"},
      {0.256, "0.0%", "25.6%"},
      {-1, "0%;(0%)", "(100)%"},
      {12, "[Red]0.0", "12.0"},
      {12, "[$\u20AC-407]0.00", "\u20AC12.00"},
      {5.5, "#.##", "5.5"},
      {0.1, "0.0??", "0.1  "},
      {1.005, "0.00", "1.00"},
      {2.5, "0", "3"},
      {-0.004, "0.00", "0.00"},
      {1, "0.0000000000000", "1.000000000"},
      {12.345, "general", "12.3"},
      {-12.345, "GENERAL", "-12.3"},
      {12, "\"Total\"", "Total"},
      {12, "MM/DD/YYYY", "MM/DD/YYYY"},
      {12, "0.00E+00", std::nullopt},
      {12, "dd/mm/yyyy", std::nullopt},
      {12, "[>100]0", std::nullopt},
      {12, "[]0", std::nullopt},
      {12, "[Red0", std::nullopt},
      {0, "0;-0;\"zero\"", std::nullopt},
      // Sections: zero takes the first of two and the third of three; the second drops the sign.
      {0, "0.0;(0)", "0.0"},
      {0, "0;(0);\"nil\"", "nil"},
      {-5, "0;0", "5"},
      {-5, "0;", ""},
      {-0.4, "#", ""},
      {0, "#", ""},
      {0, "#.##", "."},
      {5, "#.##", "5."},
      {7, "000", "007"},
      {1234, "0,0", "1,234"},
      {1234, "0\",\"", "1,234,"},
      {12, "0\"%\"", "1200%%"},
      {5, "[$-409]0", "5"},
      {12, "[$USD]0", "USD12"},
      {12, "[$usd]0", std::nullopt},
      {12, "[Color10]0", "12"},
      {12, "[color]0", "12"},
      {12, "[Colr]0", std::nullopt},
      {12, "[Blu]0", std::nullopt},
      {1e20, "0", "100000000000000000000"},
      {0.5, "#.0", ".5"},
      {12, "0 \"units\"", std::nullopt},
      {12, "0\\s", std::nullopt},
      {12, "0_)", "12"},
      {12, "*-0", "12"},
      {12, "", std::nullopt},
      {kInf, "0", std::nullopt},
      {std::nan(""), "0", std::nullopt},
      {1e307, "0%", std::nullopt},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(format_chart_number(c.value, c.code), c.expected) << c.value << " with " << c.code;
  }
}

TEST(ChartNumberFormat, NumbersBeyondTheLargestScaledDoubleKeepTheirDigits) {
  // Scaling 1e308 by 100 to round two decimals would overflow to infinity. The whole digits must
  // come through unchanged, with zeros as the decimals.
  EXPECT_EQ(format_chart_number(1e308, "0.00"), json::plain_decimal_text(1e308) + ".00");
  EXPECT_EQ(format_chart_number(-1e308, "0"), "-" + json::plain_decimal_text(1e308));
}

TEST(ChartNumberFormat, ZeroFillIsBounded) {
  // 65535 zeros is the longest fill accepted. One more is refused outright and not shortened.
  EXPECT_EQ(format_chart_number(1, std::string(65535, '0'))->size(), 65535u);
  EXPECT_EQ(format_chart_number(1, std::string(65536, '0')), std::nullopt);
}

TEST(ChartNumberFormat, DefaultTextRoundsTiesToEven) {
  // 12.345 keeps one decimal, while 100.5 is written whole and its tie goes to the even 100. The
  // choice depends on the value before rounding, so 99.99 still shows a decimal as "100.0". -2.25
  // is an exact tie and goes to -2.2.
  const std::pair<double, std::string> cases[] = {
      {12.345, "12.3"}, {1.96, "2.0"},   {0.004, "0"},    {100.5, "100"}, {99.99, "100.0"},
      {-2.25, "-2.2"},  {0, "0"},        {-0.0, "-0"},    {2.999, "3.0"}, {1000.4, "1000"},
      {-1.005, "-1"},   {1e20, "100000000000000000000"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(default_number_text(value), expected) << value;
}

TEST(ChartNumberFormat, LiteralsAndGrouping) {
  // Text before the first digit placeholder is the prefix and text after the last one the suffix.
  // A backslash keeps the next character, here a space, while _ and * are dropped together with
  // the character that follows them.
  EXPECT_EQ(split_format_literals("\"a\"#,##0\\ k_)*x"), (std::pair<std::string, std::string>{"a", " k"}));
  EXPECT_EQ(split_format_literals("x\\"), (std::pair<std::string, std::string>{"x", ""}));
  EXPECT_EQ(group_thousands("1234567"), "1,234,567");
  // Groups are counted leftwards from the decimal point or the end, and leading zeros count as
  // digits.
  EXPECT_EQ(group_thousands("000123"), "000,123");
  EXPECT_EQ(group_thousands("1234.5678"), "1,234.5678");
  EXPECT_EQ(group_thousands(".5"), ".5");
}

}  // namespace
}  // namespace qo::drawingml
