/*
 * Parses JSON text, canonicalizes the value and writes it, so inputs that differ in member order
 * or number spelling must end as one text.
 */
#include "package/canonicalize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/json/text_reader.h"
#include "common/json/value.h"
#include "package/canonical_json.h"

namespace qo::model {
namespace {

std::string canonical_text_of(const std::string& json_text) {
  auto value = qo::json::parse_value(json_text);
  EXPECT_TRUE(value.has_value()) << json_text;
  auto canonical = canonicalize_json_value(*value);
  EXPECT_TRUE(canonical.has_value()) << json_text;
  std::string out;
  EXPECT_TRUE(write_canonical_json(*canonical, out).has_value());
  return out;
}

TEST(Canonicalize, ConvertsJsonValuesToOneTextForm) {
  struct Case {
    const char* input;
    const char* expected;
  };
  // Numbers go through double. 18446744073709551615 has no exact double and rounds up to 2^64, so
  // it shares its text with the next integer.
  const Case cases[] = {
      {R"({"b":1,"a":[true,null,"x"]})", R"({"a":[true,null,"x"],"b":1})"},
      {"1", "1"},
      {"1.0", "1"},
      {"1e0", "1"},
      {"-0", "0"},
      {"-0.0", "0"},
      {"18446744073709551616", "18446744073709552000"},
      {"18446744073709551615", "18446744073709552000"},
      {"-5", "-5"},
      {R"({"aa":1,"B":2,"a":3})", R"({"B":2,"a":3,"aa":1})"},
      {R"({"k":{"z":[],"y":{}}})", R"({"k":{"y":{},"z":[]}})"},
  };
  for (const auto& c : cases) EXPECT_EQ(canonical_text_of(c.input), c.expected) << c.input;
}

TEST(Canonicalize, NonFiniteNumberFails) {
  // JSON text has no spelling for NaN, so the value is built directly. The error comes from
  // canonicalize_json_value itself, before a writer is involved, and from inside an array.
  qo::json::Value value(qo::json::Array{qo::json::Value(std::nan(""))});
  auto canonical = canonicalize_json_value(value);
  ASSERT_FALSE(canonical.has_value());
  EXPECT_EQ(fmt_canonical_encoding_error(canonical.error()),
            "canonical JSON cannot encode a non-finite number");
}

}  // namespace
}  // namespace qo::model
