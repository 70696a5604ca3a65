// Parsing a part while the content of some elements is passed over: read through, checked and
// charged as for the whole tree, but not kept.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "xml/xml_reader.h"

namespace qo::xml {
namespace {

// Passes over the content of the root's children named `b`.
bool content_of_b(std::size_t depth, std::string_view name) { return depth == 1 && name == "b"; }

constexpr XmlContentFilter kFilter{1, content_of_b};

struct Parsed {
  XmlParseResult tree;
  std::uint64_t events = 0;
  std::uint64_t text_bytes = 0;
};

Parsed parse(std::string_view input, const XmlLimits& limits, bool filtered) {
  XmlBudget budget(limits);
  const XmlTextCheck checked = check_xml_text(input);
  XmlParseResult tree = filtered
                        ? parse_part_xml(input, "t.xml", budget, checked, XmlInput::Lasting, kFilter)
                        : parse_part_xml(input, "t.xml", budget, checked, XmlInput::Lasting);
  return {std::move(tree), budget.xmlEvents, budget.xmlTextBytes};
}

// The element keeps its name and attributes, its content is gone, and the rest of the tree, the
// paragraph numbers after it and the budget left are those of the whole parse.
TEST(ContentFilter, KeepsTheStartTagAndChargesTheContentAsTheWholeTree) {
  const struct {
    const char* what;
    std::string input;
    std::string tree;
  } cases[] = {
      {"children and text", "<d><b v='1'><p>1</p> <p x='y'><r/></p>t&amp;<![CDATA[c]]></b><e/></d>",
       "<d><b v=\"1\"/><e/></d>"},
      {"every such child", "<d><b><q/></b><a><b><q/></b></a><b/><b>x</b></d>",
       "<d><b/><a><b><q/></b></a><b/><b/></d>"},
      {"paragraphs numbered on",
       "<d xmlns:w='u'><w:p/><b><w:p><w:p/></w:p></b><w:p/></d>",
       "<d xmlns:w=\"u\"><w:p/><b/><w:p/></d>"},
      {"declarations in the content", "<d><b xmlns:v='u'><v:x xmlns:o='o'><o:y/></v:x></b></d>",
       "<d><b xmlns:v=\"u\"/></d>"},
      {"values that need decoding", "<d><b><q a='&lt;&#65;' c='\t'/></b></d>", "<d><b/></d>"},
  };
  for (const auto& c : cases) {
    const Parsed whole = parse(c.input, {}, false);
    const Parsed filtered = parse(c.input, {}, true);
    ASSERT_TRUE(whole.tree) << c.what;
    ASSERT_TRUE(filtered.tree) << c.what;
    EXPECT_EQ(filtered.tree->root()->to_xml_string(), c.tree) << c.what;
    EXPECT_EQ(filtered.events, whole.events) << c.what;
    EXPECT_EQ(filtered.text_bytes, whole.text_bytes) << c.what;
    const XmlElement& whole_root = *whole.tree->root();
    const XmlElement& filtered_root = *filtered.tree->root();
    const XmlNode& last_whole = whole_root.children[whole_root.children.size() - 1];
    const XmlNode& last_filtered = filtered_root.children[filtered_root.children.size() - 1];
    EXPECT_EQ(last_filtered.as_element()->ordinal, last_whole.as_element()->ordinal) << c.what;
  }
}

// A fault in content passed over fails the parse as it fails the whole tree, at the same place.
TEST(ContentFilter, FaultsInTheContentFailAsInTheWholeTree) {
  XmlLimits limits;
  limits.xmlDepth = 4;
  limits.attributesPerElement = 2;
  limits.attributeBytes = 12;
  const std::string long_text(200, 'x');
  XmlLimits text_limits;
  text_limits.xmlTextBytes = 150;
  const struct {
    std::string input;
    const XmlLimits& limits;
  } cases[] = {
      {"<d><b><q>&nbsp;</q></b></d>", limits},
      {"<d><b>&#0;</b></d>", limits},
      {"<d><b>&#x110000;</b></d>", limits},
      {"<d><b><q a='<'/></b></d>", limits},
      {"<d><b><q a='&bogus;'/></b></d>", limits},
      {"<d><b><q a='&#1;'/></b></d>", limits},
      {"<d><b><q a='1' b='2' c='3'/></b></d>", limits},
      {"<d><b><q a='1234567890123'/></b></d>", limits},
      {"<d><b><q a='1' a='2'/></b></d>", limits},
      {"<d><b><q><r><s/></r></q></b></d>", limits},
      {"<d><b><q></r></b></d>", limits},
      {"<d><b><q>", limits},
      {"<d><b>" + long_text + "</b></d>", text_limits},
      {"<d><b><q a='" + long_text + "'/></b></d>", text_limits},
      {"<d><b>\xC3\x28</b></d>", limits},
      {"<d><b><q\xFF/></b></d>", limits},
  };
  for (const auto& c : cases) {
    const Parsed whole = parse(c.input, c.limits, false);
    const Parsed filtered = parse(c.input, c.limits, true);
    ASSERT_FALSE(whole.tree) << c.input;
    ASSERT_FALSE(filtered.tree) << c.input;
    EXPECT_EQ(filtered.tree.error().message(), whole.tree.error().message()) << c.input;
  }
}

// A picture or object element in the content has declarations carried onto it, and charged,
// as the whole tree would; the parse is then the whole tree's, from the budget it found.
TEST(ContentFilter, APictureInTheContentParsesWhole) {
  const std::string input =
      "<d xmlns:w='w' xmlns:v='v'><b><w:p><w:pict><v:shape/></w:pict></w:p></b><e/></d>";
  XmlLimits limits;
  const Parsed whole = parse(input, limits, false);
  const Parsed filtered = parse(input, limits, true);
  ASSERT_TRUE(whole.tree);
  ASSERT_TRUE(filtered.tree);
  EXPECT_EQ(filtered.tree->root()->to_xml_string(), whole.tree->root()->to_xml_string());
  EXPECT_EQ(filtered.events, whole.events);
  EXPECT_EQ(filtered.text_bytes, whole.text_bytes);
  // Where the carried declarations pass the text limit, both fail alike.
  limits.xmlTextBytes = whole.text_bytes - 1;
  const Parsed over = parse(input, limits, true);
  ASSERT_FALSE(over.tree);
  EXPECT_EQ(over.tree.error().message(), parse(input, limits, false).tree.error().message());
}

}  // namespace
}  // namespace qo::xml
