/*
 * Checks that JSON text is read to the right values and refused with exact messages and positions.
 * The tests reach the reader by three routes: parse_content, which keeps members as they stand,
 * parse_value, which folds repeated keys, and TextReader, which pulls or skips one value at a
 * time. Much of the work is comparison: the same text is read in two ways, or with different bytes
 * around it, and the value, end offset or error must agree. Random inputs use fixed seeds, so a
 * failure can be repeated. The tests share no state, just small helpers that build or compare
 * texts.
 */
#include "common/json/text_reader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/json/emit.h"

namespace {

using qo::json::Content;
using qo::json::Kind;
using qo::json::Number;
using qo::json::parse_content;
using qo::json::parse_value;

// For depth 3 this gives [[[]]]: the innermost array is empty and the text is 2 * depth bytes
// long.
std::string nested_arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Columns count bytes from 1 and usually point at the byte that made the text wrong: flase fails
// at its l, column 2. When the text runs out, the column is the number of bytes on the last line,
// which is 0 for empty text or right after a newline. A byte order mark is refused like other
// unexpected bytes, and 1e400 is an error rather than infinity.
TEST(JsonTextReader, RefusesMalformedTextWithPositionedMessages) {
  const struct {
    const char* text;
    const char* display;
  } cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"  ", "EOF while parsing a value at line 1 column 2"},
      {"]", "expected value at line 1 column 1"},
      {"NaN", "expected value at line 1 column 1"},
      {"-Infinity", "invalid number at line 1 column 2"},
      {"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
      {"nul", "EOF while parsing a value at line 1 column 3"},
      {"tru ", "expected ident at line 1 column 4"},
      {"flase", "expected ident at line 1 column 2"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"{\"a\":1", "EOF while parsing an object at line 1 column 6"},
      {"[1", "EOF while parsing a list at line 1 column 2"},
      {"\"ab", "EOF while parsing a string at line 1 column 3"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{\"a\":1,}", "trailing comma at line 1 column 8"},
      {"01", "invalid number at line 1 column 2"},
      {"1.", "invalid number at line 1 column 2"},
      {".5", "expected value at line 1 column 1"},
      {"1e", "invalid number at line 1 column 2"},
      {"1e+", "invalid number at line 1 column 3"},
      {"1.e5", "invalid number at line 1 column 3"},
      {"-01", "invalid number at line 1 column 3"},
      {"-", "invalid number at line 1 column 1"},
      {"1e400", "number out of range at line 1 column 5"},
      {"-1e400", "number out of range at line 1 column 6"},
      {"\"\\x\"", "invalid escape at line 1 column 3"},
      {"\"a\tb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"\"\\ud800\"", "lone leading surrogate in hex escape at line 1 column 7"},
      {"\"\\ud800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
      {"\"\\udc00\"", "invalid unicode code point at line 1 column 7"},
      {"\"\\u12", "unexpected end of hex escape at line 1 column 5"},
      {"\"\xC3(\"", "invalid unicode code point at line 1 column 2"},
      {"\"\xED\xA0\x80\"", "invalid unicode code point at line 1 column 2"},
      {"{} x", "trailing characters at line 1 column 4"},
      {"{}\n\n  ]", "trailing characters at line 3 column 3"},
      {"[1,\n2,\n", "EOF while parsing a value at line 3 column 0"},
  };
  for (const auto& c : cases) {
    auto content = parse_content(c.text);
    ASSERT_FALSE(content.has_value()) << c.text;
    EXPECT_EQ(content.error().display(), c.display) << c.text;
    auto value = parse_value(c.text);
    ASSERT_FALSE(value.has_value()) << c.text;
    EXPECT_EQ(value.error().display(), c.display) << c.text;
  }
}

// Form and range decide the kind: plain digits up to 18446744073709551615 are unsigned, negative
// ones down to -9223372036854775808 are signed, and the next integer past either end becomes a
// double. A point or an exponent makes a double even of a whole value, as in 3.0 or 1e3, and so
// does -0, whose sign an integer cannot hold. A value too small for a double, such as 1e-400,
// reads as zero instead of failing.
TEST(JsonTextReader, ClassifiesNumberLiterals) {
  const struct {
    const char* text;
    Number expected;
  } cases[] = {
      {"0", Number::from_u64(0)},
      {"18446744073709551615", Number::from_u64(18446744073709551615ull)},
      {"-1", Number::from_i64(-1)},
      {"-9223372036854775808", Number::from_i64(INT64_MIN)},
      {"-0", Number::from_f64(-0.0)},
      {"3.0", Number::from_f64(3.0)},
      {"1e3", Number::from_f64(1000.0)},
      {"1E+2", Number::from_f64(100.0)},
      {"18446744073709551616", Number::from_f64(18446744073709551616.0)},
      {"-9223372036854775809", Number::from_f64(-9223372036854775809.0)},
      {"9999999999999999999", Number::from_u64(9999999999999999999ull)},
      {"-9999999999999999999", Number::from_f64(-9999999999999999999.0)},
      {"0.000123", Number::from_f64(0.000123)},
      {"9007199254740993.5", Number::from_f64(9007199254740993.5)},
      {"123.456e-5", Number::from_f64(123.456e-5)},
      {"1e22", Number::from_f64(1e22)},
      {"1e23", Number::from_f64(1e23)},
      {"1e00005", Number::from_f64(1e5)},
      {"1e-400", Number::from_f64(0.0)},
      {"0.1", Number::from_f64(0.1)},
  };
  for (const auto& c : cases) {
    auto content = parse_content(c.text);
    ASSERT_TRUE(content.has_value()) << c.text;
    ASSERT_TRUE(content->root().is_number()) << c.text;
    EXPECT_TRUE(content->root().as_number() == c.expected) << c.text;
  }
  // Equality of doubles takes -0.0 and 0.0 as the same, so the sign needs a check of its own.
  auto minus_zero = parse_content("-0");
  EXPECT_TRUE(std::signbit(minus_zero->root().as_number().f));
}

// Float literals read bit-exactly like a correctly rounded conversion, whatever their shape.
TEST(JsonTextReader, FloatLiteralsRoundCorrectly) {
  std::mt19937_64 random(777);
  for (int i = 0; i < 50000; ++i) {
    std::string literal = random() % 2 ? "-" : "";
    // Twenty digits go past the 17 that tell doubles apart, so rounding can depend on digits far
    // down the literal. A longer integer part must start with 1 to 9, since 01 is malformed; a
    // single digit may be 0.
    const int int_digits = 1 + static_cast<int>(random() % 20);
    for (int d = 0; d < int_digits; ++d)
      literal += static_cast<char>('0' + (d == 0 && int_digits > 1 ? 1 + random() % 9 : random() % 10));
    if (random() % 2) {
      literal += '.';
      const int fraction_digits = 1 + static_cast<int>(random() % 20);
      for (int d = 0; d < fraction_digits; ++d) literal += static_cast<char>('0' + random() % 10);
    }
    if (random() % 2) {
      literal += 'e';
      // Exponents run from -40 to 39. With at most 20 digits on either side of the point the value
      // stays far inside the range of a double, so from_chars below has no overflow or underflow
      // to report.
      literal += std::to_string(static_cast<int>(random() % 80) - 40);
    }
    auto read = parse_content(literal);
    ASSERT_TRUE(read.has_value()) << literal;
    const Number n = read->root().as_number();
    if (n.kind != Number::Kind::F64) continue;
    double expected = 0;
    std::from_chars(literal.data(), literal.data() + literal.size(), expected);
    // Comparing bytes also tells -0.0 from 0.0, which == would not.
    ASSERT_EQ(std::memcmp(&n.f, &expected, sizeof expected), 0) << literal;
  }
}

// Short numbers are read eight bytes at a time when enough text follows them, and the general
// way near the end of the text: whatever follows, a number reads to the same bits and kind,
// ends at the same offset and fails with the same message and column.
TEST(JsonTextReader, NumbersReadAlikeWhateverFollowsThem) {
  std::vector<std::string> literals = {
      "0",       "-0",        "7",          "-7",         "1234567",     "-1234567",  "12345678",
      "0.5",     "-0.0",      "12.5",       "3.25",       "1e-3",        "1E+22",     "1e22",
      "1e23",    "0.1",       "0.3",        "9.999999e22", "1234567.1234567", "1234567.12345678",
      "1.7976931348623157e308", "2.2250738585072011e-308", "4.9e-324", "1e-400", "9007199254740993",
      "9007199254740993.0", "0.000001", "0.0000001e-16", "123456.7e-22", "1.5e-23", "7e22",
      "100000000000000000000000000000.5", "0.1000000000000000055511151231257827021181583404541015625",
      "1.00000000000000011102230246251565404236316680908203125", "-9223372036854775808",
      "18446744073709551615", "18446744073709551616", "1e0400", "12.5e0000", "12.5e00001",
      // Malformed: the general way gives the error.
      "01", "-01", "00.5", "1.", "-", "-x", "1.e5", "1e", "1e+", "1.5e", "12345678.", ".5", "1e400",
      "-1e400", "1.2.3", "0x10",
  };
  // Up to nine digits on either side of the point fall on both sides of the eight-byte step. Two
  // literals in three have a fraction and one in three an exponent, from -30 to 29, on average.
  std::mt19937_64 random(99);
  for (int i = 0; i < 3000; ++i) {
    std::string literal = random() % 4 == 0 ? "-" : "";
    const int integer_digits = 1 + static_cast<int>(random() % 9);
    for (int d = 0; d < integer_digits; ++d)
      literal += static_cast<char>('0' + (d == 0 && integer_digits > 1 ? 1 + random() % 9 : random() % 10));
    if (random() % 3 != 0) {
      literal += '.';
      const int fraction_digits = 1 + static_cast<int>(random() % 9);
      for (int d = 0; d < fraction_digits; ++d) literal += static_cast<char>('0' + random() % 10);
    }
    if (random() % 3 == 0) {
      literal += 'e';
      literal += std::to_string(static_cast<int>(random() % 60) - 30);
    }
    literals.push_back(literal);
  }
  // "[" + literal + rest, built by appending.
  auto in_list = [](const std::string& literal, const std::string& rest) {
    std::string text = "[";
    text += literal;
    text += rest;
    return text;
  };
  // Opening the array and stepping to its first element puts the reader on the number. The offset
  // is returned because it shows where the number was taken to end.
  auto read = [](const std::string& text) {
    qo::json::TextReader reader(text);
    if (text[0] == '[') {
      EXPECT_TRUE(reader.begin_array().has_value());
      EXPECT_TRUE(reader.next_element().value());
    }
    auto number = reader.read_number();
    return std::make_pair(number, reader.offset());
  };
  for (const std::string& literal : literals) {
    const auto [alone, alone_end] = read(in_list(literal, "]"));
    for (const std::string& rest : {std::string(",0,0,0,0,0,0,0,0,0,0]"), std::string(16, ' ') + "]",
                                    std::string("e5,0,0,0,0,0,0,0,0,0]")}) {
      const std::string text = in_list(literal, rest);
      const auto [followed, followed_end] = read(text);
      if (rest[0] == 'e') {
        // An exponent after the digits belongs to the number: compare with the joined literal.
        const auto [joined, joined_end] = read(in_list(literal, "e5]"));
        // The joined text has just a bracket after the exponent, so it is the short-tail reading
        // of the same number: 7 followed by e5 must give 7e5 both ways.
        ASSERT_EQ(followed.has_value(), joined.has_value()) << text;
        if (joined) {
          EXPECT_TRUE(*followed == *joined && followed_end == joined_end) << text;
        } else {
          EXPECT_EQ(followed.error().display(), joined.error().display()) << text;
        }
        continue;
      }
      ASSERT_EQ(followed.has_value(), alone.has_value()) << text;
      if (!alone) {
        EXPECT_EQ(followed.error().display(), alone.error().display()) << text;
        continue;
      }
      EXPECT_EQ(followed_end, alone_end) << text;
      ASSERT_EQ(followed->kind, alone->kind) << text;
      EXPECT_EQ(std::memcmp(&followed->u, &alone->u, sizeof alone->u), 0) << text;
      if (alone->kind == Number::Kind::F64) {
        double expected = 0;
        const auto parsed = std::from_chars(literal.data(), literal.data() + literal.size(), expected);
        // from_chars leaves its output untouched when the value is out of range. Literals too
        // large were refused above, so what is left is too small, like 1e-400, and must read as
        // zero with the literal's sign.
        if (parsed.ec == std::errc::result_out_of_range) expected = literal[0] == '-' ? -0.0 : 0.0;
        EXPECT_EQ(std::memcmp(&followed->f, &expected, sizeof expected), 0) << text;
      }
    }
  }
}

// A short number is read from a window of the bytes after it, taken from a padded copy near
// the end of the text: at every distance from the end a number reads to the same bits, kind and
// end, and the general way takes over for digits that do not fit the short forms.
TEST(JsonTextReader, NumbersReadAlikeAtEveryDistanceFromTheEnd) {
  // The list sits on the borders of exact arithmetic. The digits of 90071992.54740993 make
  // 9007199254740993, which is 2^53 + 1 and has no exact double. 10^22 is the largest power of ten
  // that is exact in a double, so 1e22 and 1e23 lie on either side, as do 1e-22 and 1e-23 where it
  // is the divisor.
  const std::vector<std::string> literals = {
      "7", "-0", "-7", "12345678", "-12345678", "123456789", "12345678.12345678",
      "-12345678.12345678", "99999999.99999999",  // above 2^53: not exact in one operation
      "90071992.54740993", "9007199.254740993", "1.5e+22", "1.5e22", "15e-22", "1e-22", "1e-23",
      "1e23", "12345678e15", "1.2345678e-15", "0.00000001e-14", "1e0005", "1e-0022", "1e00022",
      "123456789012345", "1234567890123456789", "12345678901234567890", "-1234567890123456789",
      "0.1234567890123456789", "1234567890.123456789e-3", "2500.250000", "977.5", "1e-3",
  };
  // The literals here are valid, so a refusal is a failure in itself; value_or then supplies a
  // default number so that the test can go on.
  auto read = [](const std::string& text) {
    qo::json::TextReader reader(text);
    EXPECT_TRUE(reader.begin_array().has_value());
    EXPECT_TRUE(reader.next_element().value());
    auto number = reader.read_number();
    EXPECT_TRUE(number.has_value()) << text;
    return std::make_pair(number.value_or(Number()), reader.offset());
  };
  for (const std::string& literal : literals) {
    double nearest = 0;
    std::from_chars(literal.data(), literal.data() + literal.size(), nearest);
    const auto [far, far_end] = read("[" + literal + std::string(64, ' ') + "]");
    // The opening bracket takes one byte: for 977.5 the end is at offset 6.
    EXPECT_EQ(far_end, 1 + literal.size()) << literal;
    EXPECT_EQ(far.as_f64(), nearest) << literal;
    // A tail of 0 leaves just the closing bracket after the number, and 40 spaces reach past
    // several eight-byte steps; the reading must not change anywhere between.
    for (std::size_t tail = 0; tail <= 40; ++tail) {
      const std::string text = "[" + literal + std::string(tail, ' ') + "]";
      const auto [near, near_end] = read(text);
      EXPECT_EQ(near_end, far_end) << text;
      ASSERT_EQ(near.kind, far.kind) << text;
      EXPECT_EQ(std::memcmp(&near.u, &far.u, sizeof far.u), 0) << text;
    }
  }
}

// An escaped pair of surrogates joins into one code point: d83d and de00 give 0x10000 + (0x3d <<
// 10) + 0x200 = 0x1F600, four bytes in UTF-8. Expected values are std::string, so that a decoded
// zero byte counts as a character instead of ending the text. The split before "A" keeps that
// letter out of the hex escape.
TEST(JsonTextReader, DecodesStringsAndEscapes) {
  const struct {
    const char* text;
    std::string expected;
  } cases[] = {
      {R"("plain")", "plain"},
      {R"("q\"b\\s\/n\n\t\r\b\f")", "q\"b\\s/n\n\t\r\b\f"},
      {R"("\u00e9\u0041")", "\xC3\xA9" "A"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {"\"\xE2\x82\xAC raw\"", "\xE2\x82\xAC raw"},
      {R"("\u0000")", std::string(1, '\0')},
  };
  for (const auto& c : cases) {
    auto content = parse_content(c.text);
    ASSERT_TRUE(content.has_value()) << c.text << ": " << content.error().display();
    EXPECT_EQ(content->root().as_string(), c.expected) << c.text;
  }
}

// Plain runs are scanned a word at a time: a byte that ends the run must be found wherever it
// falls within the word.
TEST(JsonTextReader, StringRunsStopAtEveryKindOfByteAtAnyOffset) {
  // Offsets 0 to 17 take the byte through two whole words of eight and into a third.
  for (std::size_t offset = 0; offset < 18; ++offset) {
    const std::string head(offset, 'a');
    const std::string tail(9, 'b');
    // The text built here is gone when the result is used, so the returned tree must not point
    // into it.
    auto read = [&](const std::string& middle) {
      std::string text = "\"";
      text += head;
      text += middle;
      text += tail;
      text += '"';
      return parse_content(text);
    };
    // The opening quote is column 1, so with no letters before it the byte stands at column 2. For
    // the broken sequence this is the column of its lead byte, not of the parenthesis.
    const std::string column = std::to_string(offset + 2);
    const struct {
      std::string middle;
      std::string decoded;
    } kept[] = {{"\x7f", "\x7f"}, {"~", "~"}, {"\xC3\xA9", "\xC3\xA9"}, {"\\n", "\n"}, {"\\\"", "\""}};
    for (const auto& k : kept) {
      auto content = read(k.middle);
      ASSERT_TRUE(content.has_value()) << offset << ": " << content.error().display();
      EXPECT_EQ(content->root().as_string(), head + k.decoded + tail) << offset;
    }
    auto control = read("\x1f");
    ASSERT_FALSE(control.has_value());
    EXPECT_EQ(control.error().display(),
              "control character (\\u0000-\\u001F) found while parsing a string at line 1 column " + column);
    auto broken = read("\xC3(");
    ASSERT_FALSE(broken.has_value());
    EXPECT_EQ(broken.error().display(), "invalid unicode code point at line 1 column " + column);
  }
}

// The repeated b shows the difference: content writes back the three members as they came, while
// the value has b once, with 3. The second text also has white space around its tokens and after
// the closing brace, which must be accepted.
TEST(JsonTextReader, ContentKeepsOrderAndRepeatsValueKeepsLast) {
  auto content = parse_content(R"({"b":1, "a":2, "b":3})");
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(qo::json::to_compact_text(*content), R"({"b":1,"a":2,"b":3})");
  auto value = parse_value(" {\"b\":1 ,\"a\" : 2,\"b\":3}\r\n\t");
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(qo::json::to_compact_text(*value), R"({"a":2,"b":3})");
}

// Keys are taken straight from the text when they need no unescaping and the colon follows
// them; every other form goes the general way. Both give the same key.
TEST(JsonTextReader, ContentKeysReadAlikeWhateverTheirForm) {
  // Here member is the source text with its value, and key is what must come out of it. The keys
  // of 15 and 16 bytes lie on both sides of a sixteen-byte step.
  const struct {
    std::string member;
    std::string key;
  } cases[] = {
      {R"("k":1)", "k"},
      {R"("":1)", ""},
      {R"("k" :1)", "k"},
      {R"("fifteen bytes!!":1)", "fifteen bytes!!"},
      {R"("sixteen bytes!!!":1)", "sixteen bytes!!!"},
      {R"("k\u00e9y":1)", "k\xC3\xA9y"},
      {"\"k\xC3\xA9y\":1", "k\xC3\xA9y"},
      {R"("a\"b\\":1)", "a\"b\\"},
  };
  for (const auto& c : cases) {
    // The member comes last in all three texts, since the check looks at the last one.
    for (const std::string& text :
         {"{" + c.member + "}", "{\"x\":0," + c.member + "}", "{ " + c.member + " }"}) {
      auto content = parse_content(text);
      ASSERT_TRUE(content.has_value()) << text << ": " << content.error().display();
      EXPECT_EQ(content->root().as_object().back().key, c.key) << text;
    }
  }
}

// Sibling lists whose sizes rise and fall at several levels: smaller and larger than the one
// before, far smaller, empty. Each reads back exactly, in one document and value by value
// through one reader.
TEST(JsonTextReader, ContentListsOfChangingSizesReadBackExactly) {
  std::mt19937 random(11);
  // With 0 and 5 repeated, a list may follow one far larger, far smaller, equal or empty.
  const int sizes[] = {3, 8, 1, 0, 20, 2, 40, 5, 5, 6, 100, 0, 1, 9, 7};
  auto pick_size = [&] { return sizes[random() % std::size(sizes)]; };
  int counter = 0;
  // Scalars are spelled just as the writer spells them, because whole texts are compared: -7.5
  // comes back unchanged, where -7.50 would not. The running count makes the numbers and strings
  // differ, so one that lands in the wrong place shows.
  auto scalar = [&] {
    const int i = ++counter;
    switch (random() % 5) {
      case 0: return std::to_string(i);
      case 1: return std::string("\"s").append(std::to_string(i)).append("\"");
      case 2: return std::string("\"a string longer than any inline buffer ").append(std::to_string(i)).append("\"");
      case 3: return std::string(i % 2 ? "true" : "null");
      default: return std::string("-").append(std::to_string(i)).append(".5");
    }
  };
  // A lambda cannot name itself, hence std::function for the recursion. About one value in four
  // stops early as a scalar, so siblings differ in depth as well as size; depth 0 ends the
  // recursion.
  std::function<std::string(int)> make = [&](int depth) -> std::string {
    if (depth == 0 || random() % 4 == 0) return scalar();
    const bool object = random() % 2 == 0;
    const int size = pick_size();
    std::string text(1, object ? '{' : '[');
    for (int i = 0; i < size; ++i) {
      if (i > 0) text += ',';
      if (object) text += "\"k" + std::to_string(i % 6) + "\":";  // keys repeat past six members
      text += make(depth - 1);
    }
    return text + (object ? '}' : ']');
  };
  std::vector<std::string> values;
  for (int i = 0; i < 40; ++i) values.push_back(make(3));
  std::string document = "[";
  for (const std::string& value : values) document += (document.size() > 1 ? "," : "") + value;
  document += "]";

  auto content = parse_content(document);
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(qo::json::to_compact_text(*content), document);

  // One reader takes the forty values in turn, so anything it keeps from one read to the next
  // meets lists of other sizes. next_element must come before each read to pass the comma, and it
  // gives false at the closing bracket.
  qo::json::TextReader reader(document);
  ASSERT_TRUE(reader.begin_array().has_value());
  for (const std::string& value : values) {
    ASSERT_TRUE(reader.next_element().value());
    auto read = reader.read_content();
    ASSERT_TRUE(read.has_value()) << value;
    EXPECT_EQ(qo::json::to_compact_text(*read), value);
  }
  EXPECT_FALSE(reader.next_element().value());
}

// The error stands at the bracket that would open level 128.
TEST(JsonTextReader, DepthAllowsOneHundredTwentySevenLevels) {
  EXPECT_TRUE(parse_content(nested_arrays(127)).has_value());
  EXPECT_TRUE(parse_value(nested_arrays(127)).has_value());
  auto deep = parse_content(nested_arrays(128));
  ASSERT_FALSE(deep.has_value());
  EXPECT_EQ(deep.error().display(), "recursion limit exceeded at line 1 column 128");
  // The objects are left unclosed: the limit must be reported on opening the last level, before
  // the missing end is noticed.
  std::string objects;
  for (int i = 0; i < 128; ++i) objects += "{\"a\":";
  EXPECT_EQ(parse_value(objects).error().message, "recursion limit exceeded");
}

// Objects and arrays in turn, with members before and after the inner container: 127 levels
// read back exactly, in both trees; one more fails where its bracket stands.
TEST(JsonTextReader, MixedNestingReadsBackUpToTheDepthLimit) {
  // Each level wraps the one inside it, so its closer goes behind those gathered later, which are
  // inserted in front. nested(2) gives {"a":1,"b":[1,0,2],"c":2}. Its keys are distinct and in
  // order, which lets the value tree write the same text as the content tree.
  auto nested = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += i % 2 ? "[1," : "{\"a\":1,\"b\":";
      close.insert(0, i % 2 ? ",2]" : ",\"c\":2}");
    }
    return open + "0" + close;
  };
  const std::string deepest = nested(127);
  auto content = parse_content(deepest);
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(qo::json::to_compact_text(*content), deepest);
  auto value = parse_value(deepest);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(qo::json::to_compact_text(*value), deepest);
  const std::string too_deep = nested(128);
  // The 0 occurs once, as the innermost value, and level 128 is an array, as i is 127 there. Its
  // opening [1, takes three bytes: with the 0 at index p the bracket is at index p - 3, which is
  // column p - 2.
  const std::size_t column = too_deep.find("0") - 2;  // the last bracket
  for (const auto& error : {parse_content(too_deep).error(), parse_value(too_deep).error()})
    EXPECT_EQ(error.display(), "recursion limit exceeded at line 1 column " + std::to_string(column));
}

// Reading stops at 127 levels, but skipping must get through 100000, so a change that counts
// levels against that limit or recurses deeply would show here.
TEST(JsonTextReader, SkipIsUncountedAndStillChecksSyntax) {
  const std::string deep = nested_arrays(100000);
  qo::json::TextReader reader(deep);
  ASSERT_TRUE(reader.skip().has_value());
  EXPECT_TRUE(reader.expect_end().has_value());

  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"[1,]", "trailing comma"},
      {"{\"a\":[1,{\"b\":}]}", "expected value"},
      {"[[[]]", "EOF while parsing a list"},
      {"{\"a\" 1}", "expected `:`"},
      {"[1}", "expected `,` or `]`"},
  };
  for (const auto& c : bad) {
    qo::json::TextReader r(c.text);
    auto s = r.skip();
    ASSERT_FALSE(s.has_value()) << c.text;
    EXPECT_EQ(s.error().message, c.message) << c.text;
  }
  // After the skip the reader stands behind the value; peek passes the blank and finds the 7.
  qo::json::TextReader r(R"({"a":[1,"x",{"b":null}],"c":true} 7)");
  ASSERT_TRUE(r.skip().has_value());
  EXPECT_EQ(r.peek().value(), Kind::Number);
}

// Skipping passes over common numbers without converting them; it must still stop where reading
// stops and fail exactly as reading fails.
TEST(JsonTextReader, SkippedNumbersEndAndFailAsReadNumbers) {
  // A small exponent does not make a number small: 250 sevens with e99 come to about 7.8e348 and
  // are out of range, though 1e99 is fine. The same digits with .5 stay in range.
  const std::string long_integer(250, '7');
  const std::string cases[] = {
      "0",     "-0",    "12.5",   "1e-3",   "1E+22",  "1e99",    "1e400",  "-1e400", "1e-400",
      "1e999", "1e0400", "-",     "01",     "1.",     "1.e3",    "1e",     "1e+",    "-x",
      "2.5x",  "1e5.5", long_integer + "e99", long_integer + ".5", std::string("9").append(300, '0'),
  };
  for (const std::string& number : cases) {
    // The bare form lets the number end with the text; the other two put a bracket or brace right
    // behind it.
    for (const std::string& text : {number, "[" + number + "]", "{\"a\":" + number + "}"}) {
      qo::json::TextReader skipping(text);
      qo::json::TextReader reading(text);
      const auto skipped = skipping.skip();
      const auto read = reading.read_content();
      ASSERT_EQ(skipped.has_value(), read.has_value()) << text;
      if (!read) {
        EXPECT_EQ(skipped.error().display(), read.error().display()) << text;
      } else {
        EXPECT_EQ(skipping.offset(), reading.offset()) << text;
      }
    }
  }
}

// Reading and skipping the same text must agree: both succeed and stop at the same offset, or
// both fail with the same message and position.
void expect_skip_agrees_with_reading(const std::string& text) {
  // Each way needs its own reader, since both move it forward. The text must stay within 127
  // levels: beyond that reading fails where skipping does not. Neither call looks at what comes
  // after the first value.
  qo::json::TextReader skipping(text);
  qo::json::TextReader reading(text);
  const auto skipped = skipping.skip();
  const auto read = reading.read_content();
  ASSERT_EQ(skipped.has_value(), read.has_value()) << text;
  if (read) {
    EXPECT_EQ(skipping.offset(), reading.offset()) << text;
  } else {
    EXPECT_EQ(skipped.error().display(), read.error().display()) << text;
  }
}

// Strings are scanned in blocks of sixteen and words of eight bytes: a byte that ends a plain
// run must be handled alike wherever it falls, in values, keys and elements.
TEST(JsonTextReader, StringsEndAndFailAlikeAtEveryBlockOffset) {
  const struct {
    std::string middle;
    std::string decoded;
    std::string message;  // when reading fails: the message, with the column of the error
    std::size_t column = 0;  // counted from the first byte of `middle`
  } cases[] = {
      {"", "", ""},
      {"\x7f", "\x7f", ""},
      {"\xC3\xA9", "\xC3\xA9", ""},
      {"\xF0\x9F\x98\x80\xC3\xA9\xE2\x82\xAC", "\xF0\x9F\x98\x80\xC3\xA9\xE2\x82\xAC", ""},
      {"\\n", "\n", ""},
      {"\\\"", "\"", ""},
      {"\\u00e9", "\xC3\xA9", ""},
      {"\\ud83d\\ude00", "\xF0\x9F\x98\x80", ""},
      {"\x1f", "", "control character (\\u0000-\\u001F) found while parsing a string", 1},
      {"\xC3(", "", "invalid unicode code point", 1},
      {"\xC3\xA9\xE2\x82\xAC\xC3(", "", "invalid unicode code point", 6},
      {"\xED\xA0\x80", "", "invalid unicode code point", 1},
      {"\xF4\x90\x80\x80", "", "invalid unicode code point", 1},
      {"\x80", "", "invalid unicode code point", 1},
      {"\\x", "", "invalid escape", 2},
      {"\\u00g0", "", "invalid escape", 5},
      {"\\udc00", "", "invalid unicode code point", 6},
      {"\\ud800x", "", "lone leading surrogate in hex escape", 6},
      {"\\ud800\\u0041", "", "lone leading surrogate in hex escape", 12},
  };
  // Offsets up to 33 pass two blocks of sixteen; tails around 8 and 16 decide whether a full word
  // or block is left behind the byte.
  for (std::size_t offset = 0; offset <= 33; ++offset) {
    const std::string head(offset, 'a');
    for (const auto& c : cases) {
      for (std::size_t tail_length : {0, 1, 7, 8, 15, 16, 17}) {
        const std::string tail(tail_length, 'b');
        const std::string string = "\"" + head + c.middle + tail + "\"";
        auto content = parse_content(string);
        if (c.message.empty()) {
          ASSERT_TRUE(content.has_value()) << string << ": " << content.error().display();
          EXPECT_EQ(content->root().as_string(), head + c.decoded + tail) << string;
        } else {
          ASSERT_FALSE(content.has_value()) << string;
          // The quote takes column 1: with 3 letters before it, a bad first byte is at 1 + 3 + 1 =
          // 5.
          EXPECT_EQ(content.error().display(),
                    c.message + " at line 1 column " + std::to_string(1 + offset + c.column))
              << string;
        }
        for (const std::string& text : {string, "{" + string + ":0}", "[0," + string + "]", string + ",1"})
          expect_skip_agrees_with_reading(text);
      }
    }
  }
}

// Both texts are one bracketed value, so any proper prefix is incomplete and must be refused. Cuts
// fall inside escapes, surrogate pairs and UTF-8 sequences as well as between tokens.
TEST(JsonTextReader, TruncatedTextFailsAlikeWhenReadAndSkipped) {
  const std::string texts[] = {
      "{\"key\":\"va\\u00e9l\\ud83d\\ude00ue \xC3\xA9 and a plain run longer than a block\","
      "\"n\":[-12.5e+3,0,1E-7,true,false,null,{},[]],\"e\":{\"k\":[\"\\\\\"]}}",
      " [ { \"a\" : 1 } ,\n\t\"b\\\"\" , 0.5 ]",
  };
  for (const std::string& text : texts) {
    for (std::size_t length = 0; length < text.size(); ++length) {
      const std::string cut = text.substr(0, length);
      qo::json::TextReader skipping(cut);
      auto skipped = skipping.skip();
      if (skipped) {
        // Only a number or a literal may end early: the cut text has no closing bracket.
        ADD_FAILURE() << "skipped a cut value: " << cut;
        continue;
      }
      EXPECT_EQ(skipped.error().display(), parse_content(cut).error().display()) << cut;
    }
    expect_skip_agrees_with_reading(text);
  }
  // A plain run of 15 bytes or more comes before the cut. The column is the number of bytes
  // present: one quote, 26 letters and 10 digits make 37.
  const struct {
    const char* text;
    const char* display;
  } strings[] = {
      {"\"abcdefghijklmnopqrstuvwxyz0123456789", "EOF while parsing a string at line 1 column 37"},
      {"\"abcdefghijklmnop\\", "EOF while parsing a string at line 1 column 18"},
      {"\"abcdefghijklmnop\\u00", "unexpected end of hex escape at line 1 column 21"},
      {"\"abcdefghijklmnop\xC3", "invalid unicode code point at line 1 column 18"},
      {"\"abcdefghijklmno\\ud83d", "lone leading surrogate in hex escape at line 1 column 22"},
      {"\"abcdefghijklmno\\ud83d\\ude", "unexpected end of hex escape at line 1 column 26"},
  };
  for (const auto& c : strings) {
    qo::json::TextReader r(c.text);
    auto skipped = r.skip();
    ASSERT_FALSE(skipped.has_value()) << c.text;
    EXPECT_EQ(skipped.error().display(), c.display) << c.text;
  }
}

// Positions refer to the whole text, so line breaks passed while skipping must be counted.
TEST(JsonTextReader, ErrorsInsideSkippedValuesKeepTheirPositions) {
  const struct {
    const char* text;
    const char* display;
  } cases[] = {
      {"{\"a\":[1,2,{\"b\":\"x\x01\"}]}", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 18"},
      {"[\n  {\"a\": 1},\n  {\"b\" 2}\n]", "expected `:` at line 3 column 8"},
      {"[1, 2, 3,\n]", "trailing comma at line 2 column 1"},
      {"{\"a\":{\"b\":{}},}", "trailing comma at line 1 column 15"},
      {"[true, fals]", "expected ident at line 1 column 12"},
      {"[nul", "EOF while parsing a value at line 1 column 4"},
      {"[1, -]", "invalid number at line 1 column 6"},
      {"[1, 2e]", "invalid number at line 1 column 7"},
      {"[0, 1e400]", "number out of range at line 1 column 9"},
      {"{\"a\":[{}, {\"b\":[1 2]}]}", "expected `,` or `]` at line 1 column 19"},
      {"{\"a\":1]", "expected `,` or `}` at line 1 column 7"},
      {"[{\"a\":1,\"b\"", "EOF while parsing an object at line 1 column 11"},
      {"[\"\\ud800\\n\"]", "lone leading surrogate in hex escape at line 1 column 8"},
  };
  for (const auto& c : cases) {
    qo::json::TextReader r(c.text);
    auto skipped = r.skip();
    ASSERT_FALSE(skipped.has_value()) << c.text;
    EXPECT_EQ(skipped.error().display(), c.display) << c.text;
  }
  // Nesting far deeper than reading allows, with the error at the innermost level.
  const std::string deep = std::string(3000, '[') + "1,]" + std::string(3000, ']');
  qo::json::TextReader r(deep);
  auto skipped = r.skip();
  ASSERT_FALSE(skipped.has_value());
  EXPECT_EQ(skipped.error().display(), "trailing comma at line 1 column 3003");
  // Depths on both sides of 1024, and one far above, must all close properly. The expected end
  // leaves out the last two bytes, the blank and the 5.
  for (int depth : {1023, 1024, 1025, 5000}) {
    const std::string nested = std::string(depth, '[') + "{\"a\":[]}" + std::string(depth, ']') + " 5";
    qo::json::TextReader nested_reader(nested);
    ASSERT_TRUE(nested_reader.skip().has_value()) << depth;
    EXPECT_EQ(nested_reader.offset(), nested.size() - 2) << depth;
  }
}

// Random edits of valid text: skipping must agree with reading on every result.
TEST(JsonTextReader, SkipAgreesWithReadingOnEditedText) {
  const std::string samples[] = {
      R"({"id":"item-1","x":0.25,"y":-3.5e2,"on":true,"off":false,"none":null,"w":[12.5,7,1e-3]})",
      "[{\"s\":\"Caf\\u00e9 \\\"q\\\" \xC3\xA9\xE2\x82\xAC text of some length\"}, [ ], { }, \"\\ud83d\\ude00\"]",
  };
  // Marks of JSON syntax are mixed with a control byte and pieces of a UTF-8 sequence, so edits
  // can break structure, numbers, escapes and encoding.
  const std::string alphabet = "{}[],:\"\\ -+.0123456789eEtfnul \n\x01\x80\xC3\xA9";
  std::mt19937 random(2024);
  for (const std::string& sample : samples) {
    for (int round = 0; round < 4000; ++round) {
      std::string text = sample;
      // Three edits add at most three levels, which keeps the text far inside the depth limit that
      // the comparison with reading depends on.
      const int edits = 1 + static_cast<int>(random() % 3);
      for (int e = 0; e < edits; ++e) {
        // The position may equal the length: an insert then appends, while the guards leave
        // erasing and replacing without effect.
        const std::size_t at = random() % (text.size() + 1);
        const char c = alphabet[random() % alphabet.size()];
        switch (random() % 3) {
          case 0: text.insert(at, 1, c); break;
          case 1: if (at < text.size()) text.erase(at, 1); break;
          default: if (at < text.size()) text[at] = c; break;
        }
      }
      expect_skip_agrees_with_reading(text);
    }
  }
}

// The calls must follow the shape of the text: next_key before each value, next_element before
// each item and once more to take the closing bracket. next_key answers on two levels: an error
// outside and, inside, no key when the object ends.
TEST(JsonTextReader, PullApiWalksMembersAndElements) {
  qo::json::TextReader r(R"({"a":[1,2],"b":"x"})");
  ASSERT_EQ(r.peek().value(), Kind::Object);
  ASSERT_TRUE(r.begin_object().has_value());
  EXPECT_EQ(r.next_key().value().value(), "a");
  ASSERT_TRUE(r.begin_array().has_value());
  EXPECT_TRUE(r.next_element().value());
  EXPECT_EQ(r.read_number().value(), Number::from_u64(1));
  EXPECT_TRUE(r.next_element().value());
  EXPECT_EQ(r.read_number().value(), Number::from_u64(2));
  EXPECT_FALSE(r.next_element().value());
  EXPECT_EQ(r.next_key().value().value(), "b");
  EXPECT_EQ(r.read_found().value().text, "x");
  EXPECT_FALSE(r.next_key().value().has_value());
  EXPECT_TRUE(r.expect_end().has_value());
}

// stamp adds the reader's current position to an error made without one. The next_key that finds
// no key has taken the closing brace, hence column 2.
TEST(JsonTextReader, EmptyObjectErrorPositionIsAfterItsBrace) {
  qo::json::TextReader r("{}");
  ASSERT_TRUE(r.begin_object().has_value());
  ASSERT_FALSE(r.next_key().value().has_value());
  EXPECT_EQ(r.stamp(qo::json::missing_field("pages")).display(),
            "missing field `pages` at line 1 column 2");
}

}  // namespace
