#include "common/json/emit.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/json/content.h"
#include "common/json/number_text.h"
#include "common/json/text_reader.h"
#include "common/json/value.h"

namespace {

using qo::json::Emitter;
using qo::json::Sink;

std::string float_text(double f) {
  char buffer[32];
  return std::string(buffer, qo::json::format_json_float(f, buffer));
}

TEST(JsonFloatText, UsesPlainDecimalInsideTheRangeAndBareExponentsOutside) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {3, "3.0"},           {0.0, "0.0"},          {-0.0, "-0.0"},
      {16, "16.0"},         {1440, "1440.0"},      {1e15, "1000000000000000.0"},
      {1e16, "1e16"},       {1e30, "1e30"},        {1e-7, "1e-7"},
      {1.5e-7, "1.5e-7"},   {0.00001, "0.00001"},  {1e-6, "1e-6"},
      {18446744073709551616.0, "1.8446744073709552e19"},
      {1.2345e16, "1.2345e16"}, {123.25, "123.25"}, {14.667, "14.667"},
      {0.5, "0.5"},         {-2.5, "-2.5"},        {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e308"},
      {9007199254740991.0, "9007199254740991.0"}, {9007199254740992.0, "9007199254740992.0"},
      {-123456789012.0, "-123456789012.0"}, {4503599627370495.5, "4503599627370495.5"},
      {std::nan(""), "null"}, {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(float_text(c.value), c.text) << c.text;
}

TEST(JsonFloatText, RereadsBitExactAsAFloat) {
  std::mt19937_64 random(12345);
  for (int i = 0; i < 20000; ++i) {
    double f;
    const std::uint64_t bits = random();
    std::memcpy(&f, &bits, sizeof f);
    if (!std::isfinite(f)) continue;
    const std::string text = float_text(f);
    auto back = qo::json::parse_value(text);
    ASSERT_TRUE(back.has_value()) << text;
    ASSERT_EQ(back->root().as_number().kind, qo::json::Number::Kind::F64) << text;
    std::uint64_t back_bits;
    std::memcpy(&back_bits, &back->root().as_number().f, sizeof f);
    ASSERT_EQ(back_bits, bits) << text;
  }
}

// Halves, quarters and other m / 2^k values take a shortcut past the general digit search; their
// text must still be the shortest round-trip digits, as std::to_chars gives them.
TEST(JsonFloatText, ExactBinaryFractionsGiveTheirShortestDigits) {
  std::mt19937_64 random(7);
  for (int k = 1; k <= 60; ++k) {
    for (int i = 0; i < 200; ++i) {
      const double numerator = static_cast<double>(random() >> (i % 2 == 0 ? 11 : 40));
      const double f = std::ldexp(numerator, -k);
      if (f < 1e-5 || f >= 1e16 || f == std::floor(f)) continue;
      char expected[400];
      const auto end = std::to_chars(expected, expected + sizeof expected, f, std::chars_format::fixed).ptr;
      const std::string digits(expected, end);
      ASSERT_EQ(float_text(f), digits) << k << " " << numerator;
      ASSERT_EQ(float_text(-f), std::string("-").append(digits));
    }
  }
}

// Decimals of up to 15 significant digits (0.001, 14.667) take a shortcut past the general digit
// search; those needing 16 or 17 digits do not. Either way the plain decimal is the shortest
// round-trip form, as the library writes it in fixed notation.
TEST(JsonFloatText, ShortDecimalsGiveTheirShortestDigits) {
  std::mt19937_64 random(31);
  for (int i = 0; i < 30000; ++i) {
    const int digit_count = 1 + static_cast<int>(random() % 17);
    std::uint64_t digits = 0;
    for (int d = 0; d < digit_count; ++d) digits = digits * 10 + random() % 10;
    const std::string decimal = std::to_string(digits) + "e-" + std::to_string(random() % 22);
    const double f = std::strtod(decimal.c_str(), nullptr);
    if (f < 1e-5 || f >= 1e16 || f == std::floor(f)) continue;
    char expected[400];
    const auto end = std::to_chars(expected, expected + sizeof expected, f, std::chars_format::fixed).ptr;
    ASSERT_EQ(float_text(f), std::string(expected, end)) << decimal;
    ASSERT_EQ(float_text(-f), std::string("-").append(expected, end)) << decimal;
  }
}

// Counting sinks take a float's length without writing it; it must be the written length in
// both layouts, for the shortcut forms (whole values, binary fractions, short decimals) and the
// general digit search alike.
TEST(JsonFloatText, LengthIsTheWrittenLength) {
  std::mt19937_64 random(5);
  std::vector<double> values = {0.0, -0.0, 1e-5, 9.999e-6, 1e16, 9007199254740992.0,
                                std::nan(""), -std::numeric_limits<double>::infinity(), 5e-324};
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double f;
    std::memcpy(&f, &bits, sizeof f);
    values.push_back(f);
    values.push_back(std::ldexp(static_cast<double>(random() >> 40), -static_cast<int>(random() % 30)));
    values.push_back(static_cast<double>(random() % 1000000) / std::pow(10.0, static_cast<double>(random() % 12)));
  }
  for (const double f : values) {
    for (const double v : {f, -f}) {
      char buffer[32];
      ASSERT_EQ(qo::json::json_float_length(v), qo::json::format_json_float(v, buffer)) << float_text(v);
      ASSERT_EQ(qo::json::json_display_float_length(v), qo::json::format_json_display_float(v, buffer))
          << float_text(v);
    }
  }
}

TEST(JsonEmitter, EscapesOnlyQuotesBackslashesAndControls) {
  const struct {
    std::string text;
    std::string written;
  } cases[] = {
      {"a\"b", R"("a\"b")"},
      {"a\\b", R"("a\\b")"},
      {"\t\n\r\b\f", R"("\t\n\r\b\f")"},
      {std::string("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
      {"/\x7F\xC3\xA9", "\"/\x7F\xC3\xA9\""},
  };
  for (const auto& c : cases) {
    std::string out;
    Sink sink = Sink::text(out);
    Emitter(sink).string(c.text);
    EXPECT_EQ(out, c.written);
    Sink counter = Sink::counter();
    Emitter(counter).string(c.text);
    EXPECT_EQ(counter.count(), c.written.size());
  }
}

// Long texts are scanned several bytes at a time: an escape is found wherever it stands.
TEST(JsonEmitter, FindsEscapesAtEveryPlaceOfALongText) {
  const struct {
    char byte;
    const char* escape;
  } escapes[] = {{'"', "\\\""}, {'\\', "\\\\"}, {'\n', "\\n"}, {'\x01', "\\u0001"}, {'\x1f', "\\u001f"}};
  const std::string base = "abc\xC3\xA9" "defgh\x7F" "ijklmnopqrstuvw";
  for (const auto& e : escapes) {
    for (std::size_t at = 0; at <= base.size(); ++at) {
      const std::string text = base.substr(0, at) + e.byte + base.substr(at) + e.byte;
      const std::string written =
          std::string("\"").append(base, 0, at).append(e.escape).append(base, at).append(e.escape).append("\"");
      std::string out;
      Sink sink = Sink::text(out);
      Emitter(sink).string(text);
      ASSERT_EQ(out, written) << at;
      Sink counter = Sink::counter();
      Emitter(counter).string(text);
      ASSERT_EQ(counter.count(), written.size()) << at;
    }
  }
}

// The escape of one byte, written the plain way, to check the block-wise scan against.
std::string escaped_byte(unsigned char byte) {
  switch (byte) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\f': return "\\f";
    case '\r': return "\\r";
    default: break;
  }
  if (byte >= 0x20) return std::string(1, static_cast<char>(byte));
  char text[8];
  std::snprintf(text, sizeof text, "\\u%04x", byte);
  return text;
}

// Texts are scanned in blocks of 16 and 8 bytes, with an overlapping last block: an escape must
// be found at every place of every length around those sizes, between bytes at and above 0x7F.
// `text` as the key and the value of a member of both trees, which hold short texts in their
// nodes and keys: written and counted as `written`, its quoted form.
void expect_tree_member(const std::string& text, const std::string& written) {
  const std::string member = "{" + written + ":" + written + "}";
  qo::json::Object object;
  object[text] = qo::json::Value(text);
  const qo::json::Value value(std::move(object));
  ASSERT_EQ(qo::json::to_compact_text(value), member);
  ASSERT_EQ(qo::json::compact_length(value), member.size());
  const qo::json::Content content = qo::json::to_content(value);
  ASSERT_EQ(qo::json::to_compact_text(content), member);
  ASSERT_EQ(qo::json::compact_length(content), member.size());
}

TEST(JsonEmitter, FindsEscapesAtEveryPlaceAndLengthAroundTheBlockSizes) {
  const unsigned char escapes[] = {'"', '\\', '\n', 0x00, 0x1f};
  for (std::size_t length = 1; length <= 40; ++length) {
    std::string filler;
    for (std::size_t i = 0; i < length; ++i) filler += static_cast<char>(i % 3 == 0 ? 0x7F : (i % 3 == 1 ? 0xC3 : 'a' + i % 26));
    for (const unsigned char escape : escapes) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string text = filler;
        text[at] = static_cast<char>(escape);
        if (at + 7 < length) text[at + 7] = '"';  // a second escape in the same block
        std::string written = "\"";
        for (const char c : text) written += escaped_byte(static_cast<unsigned char>(c));
        written += '"';
        std::string out;
        Sink sink = Sink::text(out);
        Emitter(sink).string(text);
        ASSERT_EQ(out, written) << length << " " << at;
        Sink counter = Sink::counter();
        Emitter(counter).string(text);
        ASSERT_EQ(counter.count(), written.size()) << length << " " << at;
        expect_tree_member(text, written);
      }
    }
    std::string out;
    Sink sink = Sink::text(out);
    Emitter(sink).string(filler);
    ASSERT_EQ(out, "\"" + filler + "\"");
    expect_tree_member(filler, out);
  }
}

// Integers and floats on each side of their digit-count boundaries: the counter adds the same
// length the text has, without formatting.
TEST(JsonEmitter, CountsNumbersAsWrittenAtDigitBoundaries) {
  std::vector<qo::json::Number> numbers = {qo::json::Number::from_u64(0),
                                           qo::json::Number::from_u64(UINT64_MAX),
                                           qo::json::Number::from_i64(INT64_MIN)};
  for (std::uint64_t power = 1; power <= 10000000000000000000ull; power *= 10) {
    for (const std::uint64_t n : {power - 1, power}) {
      numbers.push_back(qo::json::Number::from_u64(n));
      numbers.push_back(qo::json::Number::from_i64(-static_cast<std::int64_t>(n / 2)));
      numbers.push_back(qo::json::Number::from_f64(static_cast<double>(n)));
      numbers.push_back(qo::json::Number::from_f64(static_cast<double>(n) + 0.25));
      numbers.push_back(qo::json::Number::from_f64(-1.0 / static_cast<double>(n + 1)));
    }
    if (power > UINT64_MAX / 10) break;
  }
  for (const auto& n : numbers) {
    std::string out;
    Sink sink = Sink::text(out);
    Emitter(sink).number(n);
    Sink counter = Sink::counter();
    Emitter(counter).number(n);
    EXPECT_EQ(counter.count(), out.size()) << out;
    auto back = qo::json::parse_value(out);
    ASSERT_TRUE(back.has_value()) << out;
    EXPECT_TRUE(back->root().as_number() == n) << out;
  }
}

// A text sink's string is whole after each write by default, so callers may append to it
// between writes; an Emitter told the string is read only when it is done keeps spare room
// meanwhile and leaves exactly the written text behind.
TEST(JsonEmitter, TextSinkIsReadableAfterEachWriteOrWhenDone) {
  std::string out = "prefix ";
  {
    Sink sink = Sink::text(out);
    Emitter e(sink);
    e.begin_array();
    e.string("a");
    EXPECT_EQ(out, R"(prefix ["a")");
    out += "/*between*/";
    e.u64(7);
    EXPECT_EQ(out, R"(prefix ["a"/*between*/,7)");
    e.end_array();
    EXPECT_EQ(sink.count(), out.size() - 7);
  }
  EXPECT_EQ(out, R"(prefix ["a"/*between*/,7])");

  std::string expected = "kept [";
  std::string held = "kept ";
  {
    Sink sink = Sink::text(held);
    Emitter e(sink, qo::json::FloatStyle::Json, qo::json::TextReading::WhenDone);
    e.begin_array();
    for (int i = 0; i < 20000; ++i) {
      const std::string text = std::string("item \"").append(std::to_string(i)).append("\"");
      e.string(text);
      e.f64(i + 0.5);
      if (i > 0) expected += ',';
      expected.append(qo::json::to_compact_text(qo::json::Value(text))).append(",");
      expected.append(std::to_string(i)).append(".5");
    }
    e.end_array();
  }
  EXPECT_TRUE(held == expected + "]");  // long texts: compared without printing
}

// Text held until an Emitter is done goes through blocks the thread keeps: texts crossing many
// blocks, strings longer than any block, and a second writer of the thread working while the
// first holds the blocks all give exactly the written text.
TEST(JsonEmitter, HeldTextSurvivesBlockEdgesLongStringsAndNestedWriters) {
  std::mt19937_64 random(17);
  qo::json::Array items;
  std::string expected = "[";
  for (int i = 0; i < 3000; ++i) {
    // Mostly short strings, now and then one longer than the first blocks (and one past the
    // memory a thread keeps).
    const std::size_t length = i == 1500 ? (std::size_t{40} << 20) : (i % 500 == 7 ? 70000 + i : random() % 40);
    std::string text(length, 'a' + static_cast<char>(i % 26));
    if (i % 3 == 0 && length > 0) text[length / 2] = '"';
    if (i > 0) expected += ',';
    expected += qo::json::to_compact_text(qo::json::Value(text));
    items.emplace_back(std::move(text));
  }
  expected += ']';
  const qo::json::Value tree(std::move(items));
  for (int round = 0; round < 2; ++round) EXPECT_TRUE(qo::json::to_compact_text(tree) == expected);

  std::string outer;
  {
    Sink sink = Sink::text(outer);
    Emitter e(sink, qo::json::FloatStyle::Json, qo::json::TextReading::WhenDone);
    e.begin_array();
    e.string("before");
    const std::string inner = qo::json::to_compact_text(tree);  // while `e` holds the blocks
    EXPECT_TRUE(inner == expected);
    e.value(tree);
    e.string("after");
    e.end_array();
    e.finish();
    EXPECT_TRUE(outer == "[\"before\"," + expected + ",\"after\"]");
    e.null();  // writes after finish() go on after the text
  }
  EXPECT_TRUE(outer == "[\"before\"," + expected + ",\"after\"],null");
}

TEST(JsonEmitter, PlacesSeparatorsAndKeepsNumberKinds) {
  std::string out;
  Sink sink = Sink::text(out);
  Emitter e(sink);
  e.begin_object();
  e.key("a");
  e.begin_array();
  e.u64(18446744073709551615ull);
  e.i64(INT64_MIN);
  e.f64(816);
  e.number(qo::json::Number::from_u64(816));
  e.begin_object();
  e.end_object();
  e.begin_array();
  e.end_array();
  e.end_array();
  e.key("b");
  e.boolean(false);
  e.key("c");
  e.null();
  e.key("d");
  e.f64(std::numeric_limits<double>::quiet_NaN());
  e.end_object();
  EXPECT_EQ(out,
            R"({"a":[18446744073709551615,-9223372036854775808,816.0,816,{},[]],"b":false,"c":null,"d":null})");
  EXPECT_TRUE(e.status().has_value());
}

TEST(JsonEmitter, LimitedSinkFailsOnlyPastTheLimit) {
  Sink sink = Sink::limited(10);
  EXPECT_TRUE(sink.write_all("12345").has_value());
  EXPECT_TRUE(sink.write_all("").has_value());
  EXPECT_TRUE(sink.write_all("67890").has_value());  // ends exactly at the limit
  EXPECT_TRUE(sink.write_all("").has_value());
  auto over = sink.write_all("x");
  ASSERT_FALSE(over.has_value());
  EXPECT_EQ(over.error().message, "limit");
  EXPECT_FALSE(over.error().position.has_value());

  const auto value = qo::json::parse_value(R"({"a":[1,2.5,"x\n"],"b":true})").value();
  const std::uint64_t length = qo::json::to_compact_text(value).size();
  for (std::uint64_t limit : {length - 1, length, length + 1}) {
    Sink limited = Sink::limited(limit);
    Emitter e(limited);
    e.value(value);
    EXPECT_EQ(e.status().has_value(), limit >= length) << limit;
  }
}

// A limited text sink keeps the text when it ends at or before the limit, and otherwise fails
// and leaves its string as it was, whether the text is settled after each write or held in
// blocks until done, for a short text and one spanning many blocks.
TEST(JsonEmitter, LimitedTextSinkKeepsTheTextOnlyWithinTheLimit) {
  qo::json::Array many;
  for (int i = 0; i < 20000; ++i) many.emplace_back("item " + std::to_string(i));
  const qo::json::Value trees[] = {qo::json::parse_value(R"({"a":[1,2.5,"x\n"],"b":true})").value().root(),
                                   qo::json::Value(std::move(many))};
  for (const qo::json::Value& tree : trees) {
    const std::string text = qo::json::to_compact_text(tree);
    for (const auto reading : {qo::json::TextReading::AfterEachWrite, qo::json::TextReading::WhenDone}) {
      for (std::uint64_t limit : {std::uint64_t{0}, text.size() / 2, text.size() - 1, text.size(), text.size() + 1}) {
        std::string out = "kept:";
        Sink sink = Sink::text_within(out, limit);
        Emitter e(sink, qo::json::FloatStyle::Json, reading);
        e.value(tree);
        e.finish();
        const bool fits = limit >= text.size();
        EXPECT_EQ(e.status().has_value(), fits) << limit;
        EXPECT_EQ(out, fits ? "kept:" + text : "kept:") << limit;
      }
    }
  }
}

TEST(JsonEmitter, CounterMatchesWrittenLengthForParsedTrees) {
  const char* texts[] = {
      R"({"story":"body","kind":"body","part":"word/document.xml","noteId":null,"comment":null,"uses":[],"blocks":[]})",
      R"([1,-2,3.5,1e30,"\u0001\"",{"":[[]]},true,false,null])",
      R"("\u00e9\ud83d\ude00")",
  };
  for (const char* text : texts) {
    const auto parsed = qo::json::parse_content(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    const qo::json::Content& content = *parsed;
    EXPECT_EQ(qo::json::compact_length(content), qo::json::to_compact_text(content).size());
    const auto value = qo::json::to_value(content);
    EXPECT_EQ(qo::json::compact_length(value), qo::json::to_compact_text(value).size());
  }
  EXPECT_EQ(qo::json::compact_length(qo::json::parse_content(texts[0]).value()), 108u);
}

// Random trees: the counter equals the written length, and a limited sink fails exactly when the
// text is longer than its limit.
TEST(JsonEmitter, CountAndLimitAgreeWithTheTextForRandomTrees) {
  std::mt19937_64 random(99);
  auto random_string = [&random] {
    std::string s;
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) s += static_cast<char>(random() % 128);  // controls included
    if (random() % 4 == 0) s += "\xC3\xA9";
    return s;
  };
  for (int round = 0; round < 300; ++round) {
    qo::json::Array items;
    for (int i = 0; i < 8; ++i) {
      switch (random() % 6) {
        case 0: items.emplace_back(random_string()); break;
        case 1: items.emplace_back(static_cast<std::int64_t>(random())); break;
        case 2: items.emplace_back(static_cast<double>(random() % 100000) / 7.0); break;
        case 3: items.emplace_back(random() % 2 == 0); break;
        case 4: items.emplace_back(nullptr); break;
        default: {
          qo::json::Object members;
          members[random_string()] = qo::json::Value(random_string());
          items.emplace_back(std::move(members));
        }
      }
    }
    const qo::json::Value tree(std::move(items));
    const std::string text = qo::json::to_compact_text(tree);
    ASSERT_EQ(qo::json::compact_length(tree), text.size());
    ASSERT_TRUE(qo::json::parse_value(text).has_value()) << text;
    for (std::uint64_t limit : {text.size() - 1, text.size()}) {
      Sink limited = Sink::limited(limit);
      Emitter e(limited);
      e.value(tree);
      ASSERT_EQ(e.status().has_value(), limit >= text.size());
    }
  }
}

}  // namespace
