/*
 * Pins the exact wording of the JSON error layer, character for character. One table checks how a
 * found value is described, a second checks the full messages built around such descriptions, and
 * the last test checks how a byte offset becomes a line and column and how that position is
 * appended to a message. The cases share no state, so each row can be changed alone.
 */
#include "common/json/error.h"

#include <gtest/gtest.h>

#include <string_view>

#include "common/json/text_reader.h"

namespace {

using qo::json::Found;
using qo::json::Number;

TEST(JsonFound, DescribesValuesInTheMessageWording) {
  const struct {
    // Numbers keep their kind in the text: 3 held as a double prints as `3.0`, and 2^64, one past
    // the largest u64, stays floating point. In strings, a combining accent or zero-width space is
    // escaped, while a precomposed accented letter passes through as its own bytes.
    Found found;
    const char* text;
  } cases[] = {
      {Found::null(), "null"},
      {Found::of_bool(true), "boolean `true`"},
      {Found::of_bool(false), "boolean `false`"},
      {Found::of_number(Number::from_u64(5)), "integer `5`"},
      {Found::of_number(Number::from_i64(-1)), "integer `-1`"},
      {Found::of_number(Number::from_f64(3)), "floating point `3.0`"},
      {Found::of_number(Number::from_f64(-0.0)), "floating point `-0.0`"},
      {Found::of_number(Number::from_f64(18446744073709551616.0)),
       "floating point `1.8446744073709552e19`"},
      {Found::of_string("x"), "string \"x\""},
      {Found::of_string("a\"b\\c\td\r\n"), R"(string "a\"b\\c\td\r\n")"},
      {Found::of_string(std::string_view("\0\x01\x7F", 3)), R"(string "\0\u{1}\u{7f}")"},
      {Found::of_string("e\xCC\x81 \xE2\x80\x8B it's"), R"(string "e\u{301} \u{200b} it's")"},
      {Found::of_string("\xC3\xA9\xE4\xB8\xAD"), "string \"\xC3\xA9\xE4\xB8\xAD\""},
      {Found::sequence(), "sequence"},
      {Found::map(), "map"},
      {Found::unit_variant(), "unit variant"},
  };
  for (const auto& c : cases) EXPECT_EQ(qo::json::describe(c.found), c.text);
}

TEST(JsonErrors, MessageTemplates) {
  // The number of allowed names selects the wording: one stands alone, two are joined by "or", and
  // three are listed after "one of".
  constexpr std::string_view one[] = {"a"};
  constexpr std::string_view two[] = {"session", "snapshot"};
  constexpr std::string_view three[] = {"default", "first", "even"};
  const struct {
    // Counts decide the plural: 1 gives "1 element", while 0 and 8 give "elements".
    qo::json::Error error;
    const char* text;
  } cases[] = {
      {qo::json::invalid_type(Found::null(), "a sequence"), "invalid type: null, expected a sequence"},
      {qo::json::invalid_value(Found::of_number(Number::from_u64(256)), "u8"),
       "invalid value: integer `256`, expected u8"},
      {qo::json::invalid_length(7, qo::json::struct_len_text("struct DocxStructuredContent", 8)),
       "invalid length 7, expected struct DocxStructuredContent with 8 elements"},
      {qo::json::invalid_length(0, qo::json::struct_len_text("struct ChartA11yAttrs", 1)),
       "invalid length 0, expected struct ChartA11yAttrs with 1 element"},
      {qo::json::invalid_length(2, qo::json::in_sequence_text(1)),
       "invalid length 2, expected 1 element in sequence"},
      {qo::json::invalid_length(1, qo::json::in_sequence_text(0)),
       "invalid length 1, expected 0 elements in sequence"},
      {qo::json::missing_field("pages"), "missing field `pages`"},
      {qo::json::duplicate_field("kind"), "duplicate field `kind`"},
      {qo::json::unknown_variant("odd", three), "unknown variant `odd`, expected one of `default`, `first`, `even`"},
      {qo::json::unknown_variant("global", two), "unknown variant `global`, expected `session` or `snapshot`"},
      {qo::json::unknown_field("extra", one), "unknown field `extra`, expected `a`"},
      {qo::json::untagged_mismatch("BlockId"), "data did not match any variant of untagged enum BlockId"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.message, c.text);
    EXPECT_EQ(c.error.display(), c.text);  // no position, no suffix
  }
}

TEST(JsonErrors, PositionsCountLineFeedsAndBytes) {
  EXPECT_EQ(qo::json::position_at("ab\ncd", 0), (qo::json::Position{1, 0}));
  EXPECT_EQ(qo::json::position_at("ab\ncd", 2), (qo::json::Position{1, 2}));
  EXPECT_EQ(qo::json::position_at("ab\ncd", 3), (qo::json::Position{2, 0}));
  // The offset equals the text's length, so the end of input has a position too.
  EXPECT_EQ(qo::json::position_at("\xC3\xA9\r\nx", 5), (qo::json::Position{2, 1}));
  EXPECT_EQ(qo::json::Error("m", qo::json::Position{3, 4}).display(), "m at line 3 column 4");
}

}  // namespace
