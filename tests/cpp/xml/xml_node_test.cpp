/*
 * Checks the XML tree through its observable results: name splitting, child and attribute lookup,
 * number and measure parsing, the two writers, and copying. Trees are either parsed from markup or
 * built by hand, and the difference matters: a parsed tree refuses changes, while a hand-built one
 * or a copy can be edited. Several tests walk a table of inputs and expected results, streaming
 * the input into the failure message so that the failing row can be found. One test sends written
 * markup back through the parser, which ties the writers' escaping to the reader's decoding.
 */
#include "xml/xml_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "common/internal_fault.h"
#include "xml/namespaces.h"

#include "xml/xml_names.h"
#include "xml_test_support.h"

namespace qo::xml {
namespace {

// The order of the vector becomes the order of the attributes, which AttributeLookup uses to show
// that lookup does not depend on it.
XmlElement element_with(std::vector<XmlAttribute> attributes) {
  XmlElement element("e");
  element.attributes = std::move(attributes);
  return element;
}

// Names split at the first colon, so a:b:c has the local name b:c. Matching ignores which prefix
// stands there but compares the local name whole: x:tbl and a bare tbl match w and tbl, while
// w:x:tbl fails because its local name is x:tbl.
TEST(XmlNames, SplitAndMatch) {
  EXPECT_EQ(local_name("w:p"), "p");
  EXPECT_EQ(local_name("a:b:c"), "b:c");
  EXPECT_EQ(local_name("p"), "p");
  EXPECT_EQ(name_prefix("w:p"), "w");
  EXPECT_EQ(name_prefix("p"), std::nullopt);
  const struct {
    const char* name;
    bool matches;
  } cases[] = {{"w:tbl", true}, {"x:tbl", true}, {"tbl", true}, {"w:tblPr", false},
               {"wtbl", false}, {"w:x:tbl", false}};
  for (const auto& c : cases) EXPECT_EQ(qname_matches(c.name, "w", "tbl"), c.matches) << c.name;
}

TEST(XmlElement, ChildLookup) {
  const auto parsed =
      testing::parse_part("<r>t<x:tblPr/><q:tbl id='1'/><w:tbl id='2'/><tbl id='3'/></r>");
  ASSERT_TRUE(parsed.result);
  const XmlElement& root = parsed.root();
  // The lookups differ in how they treat the prefix. find_child takes the first child whose local
  // name fits, here q:tbl with id 1, although a w:tbl follows; find_child_by_qname wants the exact
  // name and so reaches id 2. Neither is misled by the leading text or by x:tblPr.
  EXPECT_EQ(find_child(root, "w", "tbl")->attr(std::nullopt, "id"), "1");
  EXPECT_EQ(find_child_by_qname(root, "w:tbl")->attr(std::nullopt, "id"), "2");
  EXPECT_EQ(find_child_by_local_name(root, "tbl")->attr(std::nullopt, "id"), "1");
  EXPECT_EQ(find_child(root, "w", "missing"), nullptr);
  const auto all = collect_children_named(root, "w", "tbl");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2]->name, "tbl");
}

TEST(XmlElement, AttributeLookup) {
  // An attribute with the wanted prefix wins over a bare one in either order, and the bare one
  // serves as the fallback. A different prefix is no substitute: w14:val does not answer a query
  // for w:val. Passing nullopt asks for the bare name.
  const XmlElement both = element_with({{"val", "plain"}, {"w:val", "prefixed"}});
  EXPECT_EQ(both.attr("w", "val"), "prefixed");
  EXPECT_EQ(both.attr(std::nullopt, "val"), "plain");
  const XmlElement prefixed_first = element_with({{"w:val", "prefixed"}, {"val", "plain"}});
  EXPECT_EQ(prefixed_first.attr("w", "val"), "prefixed");
  EXPECT_EQ(element_with({{"val", "plain"}, {"x:val", "other"}}).attr("w", "val"), "plain");
  EXPECT_EQ(element_with({{"w14:val", "x"}}).attr("w", "val"), std::nullopt);
  EXPECT_EQ(element_with({{"val", "plain"}}).attr("w", "val"), "plain");
  EXPECT_EQ(element_with({{"w:sz", "24pt"}}).attr_number("w", "sz"), 24);
  EXPECT_EQ(element_with({}).attr_number("w", "sz"), std::nullopt);
}

TEST(XmlElement, ValOnOff) {
  const struct {
    // Optional, because a missing w:val and an empty one are separate inputs, even though both
    // read as on. Only the exact spellings 0, off and false turn the property off; False with a
    // capital stays on.
    std::optional<const char*> value;
    bool on;
  } cases[] = {{std::nullopt, true}, {"true", true},  {"1", true},  {"on", true},
               {"yes", true},        {"False", true}, {"0", false}, {"off", false},
               {"false", false},     {"", true}};
  for (const auto& c : cases) {
    XmlElement element("w:b");
    if (c.value) element.attributes.push_back({"w:val", *c.value});
    EXPECT_EQ(element.val_on_off(), c.on) << c.value.value_or("<absent>");
  }
}

TEST(Measures, ParseLeadingInt) {
  // Leading white space, including a no-break space, and one sign are skipped, then digits are
  // read up to the first other character, so -7.5 gives -7 and --1 gives nothing. The escape in
  // the no-break space row takes exactly four hex digits, which leaves the 5 as the digit to
  // parse. Near 2^54 doubles lie 4 apart, hence the input ending in 987 becomes 988.
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"12", 12},     {"12pt", 12},   {"-7.5", -7},        {" +3 ", 3},
               {"\u00a05", 5}, {"pt", std::nullopt}, {"-", std::nullopt}, {"", std::nullopt},
               {"x7", std::nullopt}, {"--1", std::nullopt}, {"0007", 7},
               {"999999999999999", 999999999999999.0},
               // Past 2^53 the nearest double, as decimal conversion rounds.
               {"9007199254740993", 9007199254740992.0}, {"18014398509481987", 18014398509481988.0}};
  for (const auto& c : cases) EXPECT_EQ(parse_leading_int(c.text), c.value) << c.text;
  EXPECT_EQ(parse_leading_int(std::string(400, '9')), std::nullopt);  // not finite
  // Negative zero compares equal to zero, so only the sign bit can show that the minus was kept.
  EXPECT_TRUE(std::signbit(*parse_leading_int("-0")));
}

TEST(Measures, ParseTwipsMeasure) {
  // Results are whole twips, 1440 to the inch and 20 to the point: 5mm is 283.46 and gives 283,
  // 1cm is 566.93 and gives 567. Halves round away from zero, so 0.025pt, exactly 0.5, gives 1 and
  // its negative -1. A number without a unit must be an integer, and a plus sign is accepted only
  // there. Units are case-sensitive, and a decimal point needs digits on both sides.
  const struct {
    const char* text;
    bool allow_negative;
    std::optional<double> value;
  } cases[] = {
      {"1in", false, 1440},      {"5mm", false, 283},        {" 1cm ", false, 567},
      {"1.5pt", false, 30},      {"-1pt", true, -20},        {"-1pt", false, std::nullopt},
      {"+12", false, 12},        {"+12", true, 12},          {"-12", true, -12},
      {"-12", false, std::nullopt}, {"1.5", true, std::nullopt}, {"12px", true, std::nullopt},
      {"1pc", false, 240},       {"1pi", false, 240},        {"1IN", false, std::nullopt},
      {"in", false, std::nullopt}, {".5in", false, std::nullopt}, {"1.in", false, std::nullopt},
      {"+1in", false, std::nullopt}, {"1e3pt", false, std::nullopt}, {"\t7\n", false, 7},
      {"18446744073709551616", false, std::nullopt}, {"0.025pt", false, 1},
      {"-0.025pt", true, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_twips_measure(c.text, c.allow_negative), c.value)
        << c.text << " negative=" << c.allow_negative;
  }
}

TEST(XmlElement, SourceOrdinalAndText) {
  const auto parsed = testing::parse_part(
      "<w:body><w:tbl><w:tr><w:tc>x<w:p>a<![CDATA[b]]></w:p></w:tc></w:tr></w:tbl>"
      "<w:p>c</w:p></w:body>");
  ASSERT_TRUE(parsed.result);
  const XmlElement& body = parsed.root();
  // The body is no paragraph itself; it answers with the ordinal of the first w:p inside it, three
  // levels down. An element with no paragraph has nothing to report.
  EXPECT_EQ(body.source_ordinal(), 0u);
  EXPECT_EQ(body.children[1].as_element()->source_ordinal(), 1u);
  XmlElement none("w:sectPr");
  EXPECT_EQ(none.source_ordinal(), std::nullopt);
  std::string text;
  // Text and CDATA are joined in document order at every depth, including the x that stands
  // outside any paragraph.
  body.append_all_text(text);
  EXPECT_EQ(text, "xabc");
}

TEST(XmlElement, WriteXml) {
  // Both writers put attribute values in double quotes and write tab, line feed and carriage
  // return there as references, since raw ones would be read back as spaces. In text those
  // characters and quotes stay as they are. The second writer differs only in also escaping the
  // apostrophe, and only inside attribute values.
  const struct {
    const char* input;
    const char* written;
    const char* written_apos;
  } cases[] = {
      {"<a/>", "<a/>", "<a/>"},
      {"<a x='&quot;&apos;&lt;&gt;&amp;'>t&lt;&gt;&amp;\"'</a>",
       "<a x=\"&quot;'&lt;&gt;&amp;\">t&lt;&gt;&amp;\"'</a>",
       "<a x=\"&quot;&apos;&lt;&gt;&amp;\">t&lt;&gt;&amp;\"'</a>"},
      {"<a x='1&#9;2&#10;3&#13;'>\t\n</a>", "<a x=\"1&#9;2&#10;3&#13;\">\t\n</a>",
       "<a x=\"1&#9;2&#10;3&#13;\">\t\n</a>"},
      {"<w:pict xmlns:v='urn:v'><v:shape/><![CDATA[a<b]]></w:pict>",
       "<w:pict xmlns:v=\"urn:v\"><v:shape/><![CDATA[a<b]]></w:pict>",
       "<w:pict xmlns:v=\"urn:v\"><v:shape/><![CDATA[a<b]]></w:pict>"},
  };
  for (const auto& c : cases) {
    const auto parsed = testing::parse_part(c.input);
    ASSERT_TRUE(parsed.result) << c.input << ": " << parsed.error();
    EXPECT_EQ(parsed.root().to_xml_string(), c.written);
    std::string apos;
    parsed.root().write_xml_apos(apos);
    EXPECT_EQ(apos, c.written_apos);
  }
}

TEST(XmlElement, WrittenMarkupReadsBackEqual) {
  XmlElement root("r");
  root.attributes.push_back({"a", "tab\there\nline\rcr \"q\" 'p' <&>"});
  // A CDATA section cannot contain its own terminator, so this content has to be written as
  // several sections. The loop below therefore joins the CDATA children it reads back instead of
  // expecting a single one.
  root.children.push_back(XmlNode{XmlCData{"x]]>y]]>"}});
  root.children.push_back(XmlNode{XmlText{"t<&>\"'\t\n"}});
  XmlElement child("w:c");
  child.children.push_back(XmlNode{XmlCData{""}});
  root.children.push_back(XmlNode{std::move(child)});
  for (const bool apos : {false, true}) {
    std::string markup;
    apos ? root.write_xml_apos(markup) : root.write_xml(markup);
    const auto parsed = testing::parse_tree(markup);
    ASSERT_TRUE(parsed.result) << markup << ": " << parsed.error();
    const XmlElement& back = parsed.root();
    EXPECT_EQ(back.attributes, root.attributes) << markup;
    std::string cdata;
    // Stops before the last child, the w:c element. Writing the bound as i + 1 keeps the unsigned
    // arithmetic from wrapping if there are no children.
    for (std::size_t i = 0; i + 1 < back.children.size(); ++i) {
      if (back.children[i].is_cdata()) cdata += back.children[i].text();
    }
    EXPECT_EQ(cdata, "x]]>y]]>") << markup;
  }
}

TEST(XmlElement, WritingDropsCharactersXmlCannotCarry) {
  XmlElement root("r");
  // The bytes dropped are control characters, U+FFFE and an encoded surrogate. Each hex escape is
  // followed by a letter that is not a hex digit, because the escape would otherwise swallow it.
  root.attributes.push_back({"a", "x\x01y\xEF\xBF\xBEz"});
  root.children.push_back(XmlNode{XmlText{"p\x1Fq\xED\xA0\x80r"}});
  root.children.push_back(XmlNode{XmlCData{"c\x0B"}});
  EXPECT_EQ(root.to_xml_string(), "<r a=\"xyz\">pqr<![CDATA[c]]></r>");
}

TEST(XmlElement, CopyCompareAndMove) {
  const auto parsed = testing::parse_part("<r a='1'><w:p>t</w:p><![CDATA[c]]><e/></r>");
  ASSERT_TRUE(parsed.result);
  XmlElement copy(parsed.root());
  EXPECT_EQ(copy, parsed.root());
  // Editing a nested element of the copy must leave the parsed tree alone, and the comparison must
  // look deep enough to notice the change.
  copy.children[0].as_element()->attributes.push_back({"b", "2"});
  EXPECT_FALSE(copy == parsed.root());
  XmlElement assigned;
  assigned = copy;
  EXPECT_EQ(assigned, copy);
  XmlElement moved = std::move(assigned);
  EXPECT_EQ(moved, copy);
  moved = parsed.root();
  EXPECT_EQ(moved, parsed.root());
}

// A hand-built list edits like a vector through growth, erasure, insertion and copies.
TEST(XmlList, OwnListEditsLikeAVector) {
  XmlList<XmlAttribute> list;
  std::vector<std::string> expected;
  for (int i = 0; i < 37; ++i) {
    list.push_back({"n" + std::to_string(i), "v"});
    expected.push_back("n" + std::to_string(i));
  }
  // Removes n3 to n9, leaving 30 of 37 entries; the insertion and the pop then give n0, inserted,
  // n1, n2, n10 up to n35.
  list.erase(list.begin() + 3, list.begin() + 10);
  expected.erase(expected.begin() + 3, expected.begin() + 10);
  list.insert(list.begin() + 1, {"inserted", "v"});
  expected.insert(expected.begin() + 1, "inserted");
  list.pop_back();
  expected.pop_back();
  const XmlList<XmlAttribute> copy(list);
  // Growing the source after the copy was made shows that the two lists do not share storage.
  list.reserve(200);
  const XmlList<XmlAttribute>* lists[] = {&list, &copy};
  for (const XmlList<XmlAttribute>* each : lists) {
    ASSERT_EQ(each->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ((*each)[i].name, expected[i]) << i;
  }
  XmlList<XmlAttribute> moved(std::move(list));
  // A moved-from list is expected to be empty, a firmer promise than the language makes for
  // moved-from objects in general.
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(moved, copy);
  moved.clear();
  moved.push_back({"again", "v"});
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved.front().name, "again");
}

// Text, CDATA and an element of the same name or content are different nodes.
TEST(XmlNode, KindsStayApart) {
  const XmlNode nodes[] = {XmlNode{XmlText{"a"}}, XmlNode{XmlCData{"a"}}, XmlNode{XmlElement("a")}};
  const struct {
    XmlNodeKind kind;
    const char* text;
  } expected[] = {{XmlNodeKind::Text, "a"}, {XmlNodeKind::CData, "a"}, {XmlNodeKind::Element, ""}};
  for (std::size_t i = 0; i < std::size(nodes); ++i) {
    EXPECT_EQ(nodes[i].kind(), expected[i].kind) << i;
    EXPECT_EQ(nodes[i].text(), expected[i].text) << i;
    EXPECT_EQ(nodes[i].as_element() != nullptr, expected[i].kind == XmlNodeKind::Element) << i;
    const XmlNode copy = nodes[i];
    for (std::size_t j = 0; j < std::size(nodes); ++j) EXPECT_EQ(copy == nodes[j], i == j) << i << j;
  }
}

// A parsed tree lives in its parse result's storage: a copy must own everything it holds, and the
// tree itself refuses changes.
TEST(XmlElement, CopyOutlivesItsTreeWhichStaysReadOnly) {
  std::optional<XmlElement> kept;
  {
    std::string text =
        "<r a='x&amp;y'>one &amp; <!--c-->two<w:p xmlns:w14='" + std::string(kW14Namespace) +
        "' w14:paraId='1'/><![CDATA[d]]></r>";
    const auto parsed = testing::parse_part(text);
    ASSERT_TRUE(parsed.result) << parsed.error();
    kept = parsed.root();
    // Overwrites the input at its old length, so a value still pointing into it would read as #
    // signs. Leaving the block then destroys the parse result, and the checks after it rest on the
    // copy alone.
    text.assign(text.size(), '#');
    // The root is handed out as const; the cast gets past the compiler so that the run-time
    // refusal can be tested.
    auto& tree_root = const_cast<XmlElement&>(parsed.root());
    EXPECT_THROW(tree_root.children.push_back(XmlNode{XmlText{"x"}}), qo::InternalFault);
    EXPECT_THROW(tree_root.attributes.pop_back(), qo::InternalFault);
  }
  ASSERT_EQ(kept->children.size(), 3u);
  EXPECT_EQ(kept->children[0].text(), "one & two");
  // The resolved name of the identity attribute travels with the copy, not just the attributes
  // themselves.
  EXPECT_EQ(kept->children[1].as_element()->para_id_name(), "w14:paraId");
  EXPECT_EQ(kept->to_xml_string(),
            "<r a=\"x&amp;y\">one &amp; two<w:p xmlns:w14=\"" + std::string(kW14Namespace) +
                "\" w14:paraId=\"1\"/><![CDATA[d]]></r>");
}

}  // namespace
}  // namespace qo::xml
