/*
 * Checks that elements with the local name pict or object receive copies of the namespace
 * declarations they rely on from their ancestors. The reader does this while parsing, so most
 * tests parse a document and look at the attributes of the finished element; one calls the
 * function directly with a list of ancestors. A declaration is copied when something in the
 * element's subtree uses its prefix and the binding is not a standard one. Copies follow the
 * element's own attributes and are charged to the same limits and budget as parsed text.
 */
#include "xml/namespace_carry_over.h"

#include <gtest/gtest.h>

#include <string>

#include "xml_test_support.h"

namespace qo::xml {
namespace {

// What counts as standard is the pair of prefix and URI: v bound to kV is not copied, while v
// bound to urn:other is. The prefix a is copied even with its usual URI, kA.
const std::string kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const std::string kV = "urn:schemas-microsoft-com:vml";
const std::string kW14 = "http://schemas.microsoft.com/office/word/2010/wordml";
const std::string kA = "http://schemas.openxmlformats.org/drawingml/2006/main";

// The first element named `name` in document order.
const XmlElement* find_named(const XmlElement& root, std::string_view name) {
  // An explicit stack with the children pushed in reverse pops them in document order. The result
  // points into the given tree, so the parsed document must outlive it; it is null when no element
  // has the name.
  std::vector<const XmlElement*> pending{&root};
  while (!pending.empty()) {
    const XmlElement* element = pending.back();
    pending.pop_back();
    if (element->name == name) return element;
    for (auto it = element->children.rbegin(); it != element->children.rend(); ++it) {
      if (const XmlElement* child = it->as_element()) pending.push_back(child);
    }
  }
  return nullptr;
}

std::vector<std::string> attribute_names(const XmlElement& element) {
  std::vector<std::string> names;
  for (const auto& attribute : element.attributes) names.push_back(attribute.name);
  return names;
}

TEST(NamespaceCarryOver, CopiesUsedNonStandardDeclarations) {
  using Names = std::vector<std::string>;
  // The expected names are in attribute order. A nearer declaration takes over the place of the
  // outer one: p, q and then p again give p before q. One that restores the standard binding
  // removes the outer one, so nothing is copied. Prefixes listed in mc:Ignorable count as used,
  // and so do those on the element's own attributes. An element that already declares the prefix
  // keeps a single declaration.
  const struct {
    const char* what;
    std::string input;
    const char* target;
    Names attributes;
  } cases[] = {
      {"standard declarations only",
       "<w:document xmlns:w=\"" + kW + "\" xmlns:v=\"" + kV + "\"><w:pict><v:shape/></w:pict></w:document>",
       "w:pict", {}},
      {"v bound elsewhere",
       "<w:document xmlns:v=\"urn:other\"><w:pict a=\"1\"><v:shape/></w:pict></w:document>",
       "w:pict", {"a", "xmlns:v"}},
      {"a is not standard here",
       "<w:document xmlns:a=\"" + kA + "\"><w:object><a:graphic/></w:object></w:document>",
       "w:object", {"xmlns:a"}},
      {"cancelled by a nearer standard declaration",
       "<w:document xmlns:w14=\"urn:other\"><w:body xmlns:w14=\"" + kW14 +
           "\"><w:pict><w14:x/></w:pict></w:body></w:document>",
       "w:pict", {}},
      {"named only by mc:Ignorable",
       "<w:document xmlns:x=\"urn:x\" xmlns:y=\"urn:y\"><w:pict><w:r mc:Ignorable=\"x  w14\"/></w:pict></w:document>",
       "w:pict", {"xmlns:x"}},
      {"default namespace for an unprefixed name",
       "<w:document xmlns=\"urn:d\"><w:pict><shape/></w:pict></w:document>",
       "w:pict", {"xmlns"}},
      {"default namespace unused",
       "<w:document xmlns=\"urn:d\"><w:pict><w:r/></w:pict></w:document>", "w:pict", {}},
      {"own declaration wins",
       "<w:document xmlns:v=\"urn:other\"><w:pict xmlns:v=\"urn:mine\"><v:shape/></w:pict></w:document>",
       "w:pict", {"xmlns:v"}},
      {"any prefix with local name object",
       "<r xmlns:q=\"urn:q\"><z:object><q:e/></z:object></r>", "z:object", {"xmlns:q"}},
      {"unprefixed pict",
       "<r xmlns:q=\"urn:q\"><pict q:attr=\"1\"/></r>", "pict", {"q:attr", "xmlns:q"}},
      {"name only starting with pict",
       "<r xmlns:q=\"urn:q\"><w:pictures><q:e/></w:pictures></r>", "w:pictures", {}},
      {"later declaration replaces in place",
       "<r xmlns:p=\"urn:1\" xmlns:q=\"urn:q\"><s xmlns:p=\"urn:2\"><w:pict><p:e q:a=\"1\"/></w:pict></s></r>",
       "w:pict", {"xmlns:p", "xmlns:q"}},
      {"declarations on the element's own subtree are not collected",
       "<r><w:pict><v:shape xmlns:v=\"urn:other\"/></w:pict></r>", "w:pict", {}},
      {"only uses inside the subtree count",
       "<r xmlns:q=\"urn:q\"><q:before/><w:pict/><q:after/></r>", "w:pict", {}},
  };
  for (const auto& c : cases) {
    const auto parsed = testing::parse_part(c.input);
    ASSERT_TRUE(parsed.result) << c.what << ": " << parsed.error();
    const XmlElement* target = find_named(parsed.root(), c.target);
    ASSERT_NE(target, nullptr) << c.what;
    EXPECT_EQ(attribute_names(*target), c.attributes) << c.what;
  }
}

TEST(NamespaceCarryOver, CopiedValueIsTheInnermostCollected) {
  const auto parsed = testing::parse_part(
      "<r xmlns:p=\"urn:1\"><s xmlns:p=\"urn:2\"><w:pict><p:e/></w:pict></s></r>");
  ASSERT_TRUE(parsed.result) << parsed.error();
  EXPECT_EQ(find_named(parsed.root(), "w:pict")->attr(std::nullopt, "xmlns:p"), "urn:2");
}

TEST(NamespaceCarryOver, NestedPicturesEachReceiveWhatTheyUse) {
  const auto parsed = testing::parse_part(
      "<r xmlns:p=\"urn:p\" xmlns:q=\"urn:q\"><w:pict><q:e/><w:object><p:e/></w:object>"
      "</w:pict></r>");
  ASSERT_TRUE(parsed.result) << parsed.error();
  // The inner object uses only p. The outer picture needs both, since p:e lies in its subtree too,
  // and gets them in the order r declares them, not the order of use.
  EXPECT_EQ(attribute_names(*find_named(parsed.root(), "w:object")),
            (std::vector<std::string>{"xmlns:p"}));
  EXPECT_EQ(attribute_names(*find_named(parsed.root(), "w:pict")),
            (std::vector<std::string>{"xmlns:p", "xmlns:q"}));
}

TEST(NamespaceCarryOver, LimitsAndCharges) {
  const std::string input = "<r xmlns:p=\"urn:p\"><w:pict a=\"1\"><p:e/></w:pict></r>";
  XmlLimits limits;
  // As written, r and w:pict have one attribute each and pass; the copy would be the second on
  // w:pict. The error names the copying, not the ordinary attribute limit.
  limits.attributesPerElement = 1;
  EXPECT_EQ(testing::parse_part(input, "p.xml", limits).error(),
            "resource limit drawingNamespaceAliases exceeded in p.xml");
  limits = {};
  limits.attributeBytes = 12;  // "xmlns:p" + "urn:p" is 12; with "a"/"1" 14
  EXPECT_EQ(testing::parse_part(input, "p.xml", limits).error(),
            "resource limit drawingNamespaceAliases exceeded in p.xml");
  limits = {};
  // The parsed names and values take 24 bytes and the copy 12, so 36 are needed and 35 allowed.
  // This time the error names the text limit itself.
  limits.xmlTextBytes = 1 + 12 + 6 + 2 + 3 + 11;  // one byte short of the copy
  EXPECT_EQ(testing::parse_part(input, "p.xml", limits).error(),
            "resource limit xmlTextBytes exceeded in p.xml");
  limits = {};
  // The budget is passed in by the caller so that its charges can still be read after the parse.
  XmlBudget budget(limits);
  ASSERT_TRUE(parse_part_xml(input, "p.xml", budget));
  // r, xmlns:p, urn:p, w:pict, a, 1, p:e, and the copy of xmlns:p and urn:p.
  EXPECT_EQ(budget.xmlTextBytes, 1u + 12 + 6 + 2 + 3 + 12);
}

TEST(NamespaceCarryOver, DirectCallMatchesTheReader) {
  const auto parsed = testing::parse_part("<r><w:pict><v:shape/></w:pict></r>");
  ASSERT_TRUE(parsed.result);
  // Both elements are copied out of the parsed tree so that declarations can be added to the root
  // after the reader has finished. Only xmlns:v is then copied, as nothing in the picture uses the
  // other prefix.
  XmlElement root(parsed.root());
  XmlElement pict = *root.children[0].as_element();
  root.attributes.push_back({"xmlns:v", "urn:other"});
  root.attributes.push_back({"xmlns:unused", "urn:u"});
  XmlLimits limits;
  XmlBudget budget(limits);
  ASSERT_TRUE(carry_namespace_declarations(pict, {&root}, "p.xml", budget));
  EXPECT_EQ(attribute_names(pict), (std::vector<std::string>{"xmlns:v"}));
  XmlElement other("w:r");
  ASSERT_TRUE(carry_namespace_declarations(other, {&root}, "p.xml", budget));
  EXPECT_TRUE(other.attributes.empty());
}

}  // namespace
}  // namespace qo::xml
