/*
 * Feeds hand-built values to write_canonical_json and compares the exact output or error text.
 * text_of and error_of wrap the call for the success and the failure side, while object and map
 * build inputs from pairs in the given order, so that sorting, kept order and repeated keys become
 * visible in the result.
 */
#include "package/canonical_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace qo::model {
namespace {

using CV = CanonicalValue;

std::string text_of(const CV& value) {
  std::string out;
  auto written = write_canonical_json(value, out);
  // The streamed message is evaluated when the check fails, so error() is not called on a
  // successful result.
  EXPECT_TRUE(written.has_value()) << fmt_canonical_encoding_error(written.error());
  return out;
}

std::string error_of(const CV& value) {
  std::string out;
  auto written = write_canonical_json(value, out);
  EXPECT_FALSE(written.has_value());
  return written ? std::string() : fmt_canonical_encoding_error(written.error());
}

// Members go into a vector as given, so duplicates and unsorted keys reach the writer.
CV object(std::vector<std::pair<std::string, CV>> pairs) {
  std::vector<CanonicalMember> members;
  for (auto& [key, value] : pairs) members.push_back({key, std::move(value)});
  return CV::object(std::move(members));
}

// A map stores its entries in the same members as an object; changing the kind is enough to get
// the $map form.
CV map(std::vector<std::pair<std::string, CV>> pairs) {
  CV value = object(std::move(pairs));
  value.kind = CanonicalKind::Map;
  return value;
}

TEST(CanonicalJson, ObjectMembersSortedWithoutWhiteSpace) {
  CV value = object({{"b", CV::num(1)},
                     {"a", CV::array({CV::boolean(true), CV::null(), CV::string("x")})}});
  EXPECT_EQ(text_of(value), R"({"a":[true,null,"x"],"b":1})");
}

TEST(CanonicalJson, KeysSortByBytes) {
  EXPECT_EQ(text_of(object({{"aa", CV::num(3)}, {"a", CV::num(2)}, {"B", CV::num(1)}})),
            R"({"B":1,"a":2,"aa":3})");
  // Bytes must compare as unsigned: 0xC3 is greater than z (0x7A), but as a signed char it would
  // be negative and sort first.
  EXPECT_EQ(text_of(object({{"\xc3\xa9", CV::num(2)}, {"z", CV::num(1)}})),
            "{\"z\":1,\"\xc3\xa9\":2}");
}

TEST(CanonicalJson, NumbersUseEcmaScriptText) {
  struct Case {
    double value;
    const char* text;
  };
  // Minus zero loses its sign. Plain digits are used below 1e21 and from 0.000001 up, exponents
  // beyond that. 2^64 is written with the shortest digits that identify the double, filled up with
  // zeros.
  const Case cases[] = {
      {1.0, "1"},         {1e0, "1"},       {-0.0, "0"},
      {0.1, "0.1"},       {1e21, "1e+21"},  {18446744073709551616.0, "18446744073709552000"},
      {1.5e-7, "1.5e-7"}, {0.000001, "0.000001"}, {100.0, "100"}, {-2.5, "-2.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(text_of(CV::num(c.value)), c.text) << c.text;
}

TEST(CanonicalJson, NonFiniteNumbersFail) {
  for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    // The array makes the error travel up through one level of nesting.
    EXPECT_EQ(error_of(CV::array({CV::num(v)})), "canonical JSON cannot encode a non-finite number");
  }
}

TEST(CanonicalJson, DuplicateKeysFailBeforeAnythingIsWritten) {
  std::string out;
  // In the given order the NaN under x stands before the second k, so a writer that took the
  // members one by one in that order would report the number first.
  auto written = write_canonical_json(
      object({{"k", CV::num(1)}, {"x", CV::num(std::nan(""))}, {"k", CV::num(2)}}), out);
  ASSERT_FALSE(written.has_value());
  EXPECT_EQ(fmt_canonical_encoding_error(written.error()),
            "canonical object contains duplicate key k");
  EXPECT_EQ(error_of(map({{"rId1", CV::null()}, {"rId1", CV::null()}})),
            "canonical map contains duplicate key rId1");
}

TEST(CanonicalJson, MapKeepsBuiltOrder) {
  // An object would put a before z; as pairs inside an array they keep their order.
  EXPECT_EQ(text_of(map({{"z", CV::num(1)}, {"a", CV::string("v")}})),
            R"({"$map":[["z",1],["a","v"]]})");
  EXPECT_EQ(text_of(map({})), R"({"$map":[]})");
}

TEST(CanonicalJson, BinaryGivesBase64AndLength) {
  EXPECT_EQ(text_of(CV::binary({'a', 'b', 'c'})),
            R"({"$binary":{"base64":"YWJj","byteLength":3}})");
  EXPECT_EQ(text_of(CV::binary({})), R"({"$binary":{"base64":"","byteLength":0}})");
}

TEST(CanonicalJson, DateMustBeUtcWithMilliseconds) {
  EXPECT_EQ(text_of(CV::date("2024-01-02T03:04:05.678Z")), R"({"$date":"2024-01-02T03:04:05.678Z"})");
  // Month 13 passes: the check is on the shape of the text, not on the calendar.
  EXPECT_EQ(text_of(CV::date("2024-13-02T03:04:05.678Z")), R"({"$date":"2024-13-02T03:04:05.678Z"})");
  for (const char* bad : {"2024-01-02T03:04:05Z", "2024-01-02T03:04:05.678+00:00", "",
                          "2024-01-02 03:04:05.678Z", "2024-01-02T03:04:05.67xZ"}) {
    EXPECT_EQ(error_of(CV::date(bad)), std::string("canonical date is not a UTC ISO-8601 value: ") + bad);
  }
}

TEST(CanonicalJson, StringEscapes) {
  EXPECT_EQ(text_of(CV::string("a\nb\tc\x01\"\\/\xc3\xa9\x7f\b\f\r\x1f")),
            "\"a\\nb\\tc\\u0001\\\"\\\\/\xc3\xa9\x7f\\b\\f\\r\\u001f\"");
}

TEST(CanonicalJson, ErrorTexts) {
  EXPECT_EQ(fmt_canonical_encoding_error({CanonicalErrorKind::SerializationFailed, "m"}),
            "canonical serialization failed: m");
}

}  // namespace
}  // namespace qo::model
