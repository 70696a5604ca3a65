/*
 * Checks which byte sequences count as a text part and that reading one through parse_text_part
 * matches a plain parse_part_xml of the same bytes. The comparison covers the parse outcome and
 * the budget counters, so each reader gets a budget of its own. A second test looks at string
 * storage: names and values may point into the package entry, which therefore has to outlive the
 * tree.
 */
#include "package/reader/parts/text_part.h"

#include <gtest/gtest.h>

#include <string>

#include "package/parse_budget.h"

namespace {

// Reduces a result to one string, so two parses compare equal when both succeed or both fail with
// the same message.
std::string outcome(const qo::xml::XmlParseResult& parsed) {
  return parsed ? "parsed" : parsed.error().message();
}

// parse_text_part reads exactly the text parts, and reads them as parse_part_xml does.
TEST(IsTextPart, NeedsValidUtf8WithoutZeroBytes) {
  // These 28 bytes put the zero byte or control character of the last two cases well past the
  // start of the part.
  const std::string long_markup = "<w:document xmlns:w=\"urn:w\">";
  const struct {
    // Cases holding a zero byte pass an explicit length, since a string built from a bare literal
    // would end at that byte.
    std::string bytes;
    bool text;
  } cases[] = {
      {"", true},
      {"<w:document/>", true},
      {"caf\xC3\xA9", true},
      {"<a>caf\xC3\xA9</a>", true},
      {std::string("a\0b", 3), false},
      {"\xFF\xFE<", false},
      {"caf\xC3", false},
      {"<a>\x01</a>", true},                                    // a control character, but no zero byte
      {std::string("<a>\x01\0</a>", 7), false},                 // a zero byte after one
      {"<a>\xEF\xBF\xBE</a>", true},                            // U+FFFE
      {"<a>\xED\xA0\x80</a>", false},                           // a surrogate
      {"<a>\xC0\x80</a>", false},                               // an overlong zero
      {long_markup + std::string("\0", 1) + "</w:document>", false},
      {long_markup + "\x1B</w:document>", true},
  };
  const qo::package::ParseLimits limits;
  for (const auto& c : cases) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                              c.bytes.size());
    EXPECT_EQ(qo::reader::is_text_part(bytes), c.text) << c.bytes;
    const qo::reader::PackageEntry entry{"part.xml", {bytes.begin(), bytes.end()}};
    qo::package::ParseBudget budget(limits);
    const auto parsed = qo::reader::parse_text_part(entry, "part.xml", budget);
    // The outer result says whether the bytes are text; XML errors sit in the inner result. Bytes
    // that are text but not well-formed XML, such as the empty string, thus still have a value
    // here.
    ASSERT_EQ(parsed.has_value(), c.text) << c.bytes;
    if (!parsed) continue;
    qo::package::ParseBudget plain_budget(limits);
    EXPECT_EQ(outcome(*parsed), outcome(qo::xml::parse_part_xml(c.bytes, "part.xml", plain_budget)))
        << c.bytes;
    EXPECT_EQ(budget.xmlTextBytes, plain_budget.xmlTextBytes) << c.bytes;
    EXPECT_EQ(budget.xmlEvents, plain_budget.xmlEvents) << c.bytes;
  }
}

// The entry outlives the tree, so the tree views its bytes where nothing was decoded.
TEST(ParseTextPart, ViewsTheEntrysBytes) {
  const std::string markup = "<w:p xmlns:w='urn:w' w:x='value' w:y='a&amp;b'>text</w:p>";
  const qo::reader::PackageEntry entry{"part.xml", {markup.begin(), markup.end()}};
  const qo::package::ParseLimits limits;
  qo::package::ParseBudget budget(limits);
  const auto parsed = qo::reader::parse_text_part(entry, "part.xml", budget);
  ASSERT_TRUE(parsed && *parsed);
  const qo::xml::XmlElement& root = *(*parsed)->root();
  // Tests by address, not content: the whole view has to lie within the entry's buffer, and may
  // end exactly at its end.
  const auto in_entry = [&](std::string_view text) {
    const char* begin = reinterpret_cast<const char*>(entry.bytes.data());
    return text.data() >= begin && text.data() + text.size() <= begin + entry.bytes.size();
  };
  // The namespace declaration is attribute 0, so x is 1 and y is 2.
  ASSERT_EQ(root.attributes.size(), 3u);
  EXPECT_TRUE(in_entry(root.attributes[1].value));
  EXPECT_EQ(root.attributes[1].value, "value");
  // Decoding turns a&amp;b into a&b, which occurs nowhere in the entry as such, so this value
  // needs storage elsewhere.
  EXPECT_FALSE(in_entry(root.attributes[2].value));
  EXPECT_EQ(root.attributes[2].value, "a&b");
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_TRUE(in_entry(root.children[0].text()));
  EXPECT_EQ(root.children[0].text(), "text");
}

}  // namespace
