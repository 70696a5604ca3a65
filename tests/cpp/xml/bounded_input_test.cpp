// Hostile shapes that must be read, written, copied and dropped without recursion or quadratic
// work. Timing is measured by the benchmarks; here a slow path shows up as a test timeout.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "xml/xml_reader.h"
#include "xml_test_support.h"

namespace qo::xml {
namespace {

constexpr auto kUnbounded = std::numeric_limits<std::uint64_t>::max();

TEST(BoundedInput, AmpersandsWithoutSemicolon) {
  XmlLimits limits;
  limits.xmlEvents = kUnbounded;
  // About 8.4 million ampersands with no semicolon anywhere: a search to the end of the input from
  // each of them would take quadratic time. They all come back as one text node of the same
  // length.
  const std::string input = "<a>" + std::string(8 << 20, '&') + "</a>";
  const auto parsed = testing::parse_part(input, "t.xml", limits);
  ASSERT_TRUE(parsed.result) << parsed.error();
  ASSERT_EQ(parsed.root().children.size(), 1u);
  EXPECT_EQ(parsed.root().children[0].text().size(), std::size_t{8} << 20);
  // The same bytes with a semicolon at the very end are still repaired, one by one.
  const std::string trailing = "<a>" + std::string(1 << 20, '&') + "</a>;";
  // The offset counts repaired text: 3 bytes of start tag, 5 for each ampersand now written as an
  // entity, 4 of end tag and 1 for the semicolon.
  EXPECT_EQ(testing::parse_part(trailing, "t.xml", limits).error(),
            "malformed XML in t.xml at byte " + std::to_string(3 + 5 * (1 << 20) + 4 + 1) +
                ": text outside the root element");
}

TEST(BoundedInput, VeryDeepPart) {
  constexpr int kDepth = 200000;
  std::string input;
  // Each level takes 11 bytes, 5 for the start tag and 6 for the end tag, so 12 leaves room for
  // the text.
  input.reserve(kDepth * 12);
  for (int i = 0; i < kDepth; ++i) input += "<w:p>";
  input += "x";
  for (int i = 0; i < kDepth; ++i) input += "</w:p>";
  XmlLimits limits;
  limits.xmlDepth = kDepth;
  auto parsed = testing::parse_part(input, "t.xml", limits);
  ASSERT_TRUE(parsed.result) << parsed.error();
  const XmlElement& root = parsed.root();
  EXPECT_EQ(root.to_xml_string(), input);
  // Copying, comparing and dropping a tree this deep would overflow the call stack if each level
  // took a call.
  XmlElement copy(root);
  EXPECT_EQ(copy, root);
  EXPECT_EQ(copy.source_ordinal(), 0u);
  std::string text;
  copy.append_all_text(text);
  EXPECT_EQ(text, "x");
  // The depth limit is inclusive: 200000 levels pass at 200000 and fail at one less.
  limits.xmlDepth = kDepth - 1;
  EXPECT_EQ(testing::parse_part(input, "t.xml", limits).error(),
            "resource limit xmlDepth exceeded in t.xml");
}

TEST(BoundedInput, NestedPicturesUnderNonStandardDeclaration) {
  constexpr int kDepth = 10000;
  std::string input = "<w:document xmlns:p=\"urn:p\" xmlns:q=\"urn:q\">";
  for (int i = 0; i < kDepth; ++i) input += "<w:pict>";
  input += "<p:e/>";
  for (int i = 0; i < kDepth; ++i) input += "</w:pict>";
  input += "</w:document>";
  XmlLimits limits;
  limits.xmlDepth = kDepth + 2;  // the root, the pictures and p:e
  const auto parsed = testing::parse_part(input, "t.xml", limits);
  ASSERT_TRUE(parsed.result) << parsed.error();
  const XmlElement* pict = parsed.root().children[0].as_element();
  for (int i = 0; i < kDepth; ++i) {
    // Each picture gets the declaration of p, which is used below it, but not that of q, which is
    // not. Searching the whole subtree anew for each picture would take about 50 million visits.
    ASSERT_EQ(pict->attributes.size(), 1u) << i;
    ASSERT_EQ(pict->attributes[0].name, "xmlns:p");
    if (i + 1 < kDepth) pict = pict->children[0].as_element();
  }
}

TEST(BoundedInput, ManyAttributes) {
  constexpr int kCount = 100000;
  std::string input = "<a";
  for (int i = 0; i < kCount; ++i) input += " a" + std::to_string(i) + "=\"v\"";
  XmlLimits limits;
  limits.attributesPerElement = kCount;
  const auto parsed = testing::parse_part(input + "/>", "t.xml", limits);
  ASSERT_TRUE(parsed.result) << parsed.error();
  EXPECT_EQ(parsed.root().attributes.size(), std::size_t{kCount});
  EXPECT_EQ(parsed.root().attributes.back().name, "a99999");
  // Comparing each name with all earlier ones would take about 5 billion steps. This input is also
  // one attribute over the limit, yet the duplicate is what gets reported.
  const auto duplicated = testing::parse_part(input + " a5=\"w\"/>", "t.xml", limits);
  ASSERT_FALSE(duplicated.result);
  // The search is for a substring, so a longer number starting with 3 matches too: a5 begins at
  // offset 2 + 5 * 7 + 1 = 38.
  EXPECT_NE(duplicated.error().find("duplicated attribute, previous declaration at position 3"),
            std::string::npos)
      << duplicated.error();
}

}  // namespace
}  // namespace qo::xml
