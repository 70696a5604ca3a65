/*
 * Checks the walk over the elements below a start element: its order, its depth limit, how a
 * callback ends it, and the lookup by local name. Each test parses a document and starts from its
 * root, which is not itself visited.
 */
#include "xml/element_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml_test_support.h"

namespace qo::xml {
namespace {

using testing::parse_tree;

TEST(ElementWalk, VisitsInDocumentOrderWithinTheDepthAndStopsWhenAsked) {
  auto parsed = parse_tree("<r><a><b><c/></b></a>text<d/></r>");
  const XmlElement& root = parsed.root();
  std::vector<std::string> seen;
  auto record = [&](const XmlElement& element) {
    seen.push_back(element.name);
    return true;
  };
  // Children of the start are depth 1, so a limit of 2 reaches a, b and d but not c at depth 3.
  visit_elements_below(root, 2, record);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "d"}));
  seen.clear();
  visit_elements_below(root, 0, record);
  EXPECT_TRUE(seen.empty());
  seen.clear();
  // Returning false ends the whole walk, not just one branch: after b, neither its child c nor the
  // later d is visited.
  visit_elements_below(root, 8, [&](const XmlElement& element) {
    seen.push_back(element.name);
    return element.name != "b";
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

TEST(ElementWalk, FindsByLocalNameBelowTheStartOnly) {
  auto parsed = parse_tree("<x:t><x:a><y:t id=\"deep\"/></x:a><t/></x:t>");
  const XmlElement& root = parsed.root();
  const XmlElement* found = find_element_below(root, 8, "t");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name, "y:t");
  EXPECT_EQ(find_element_below(root, 1, "t")->name, "t");
  EXPECT_EQ(find_element_below(root, 8, "missing"), nullptr);
}

TEST(ElementWalk, DeepTreesDoNotExhaustTheStack) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "<e>";
  text += "<leaf/>";
  for (int i = 0; i < 200000; ++i) text += "</e>";
  XmlLimits limits;
  limits.xmlDepth = 300000;
  auto parsed = parse_tree(text, "t.xml", limits);
  ASSERT_EQ(parsed.error(), "<ok>");
  // The first e is the root, so the leaf lies exactly 200000 levels below it.
  EXPECT_NE(find_element_below(parsed.root(), 300000, "leaf"), nullptr);
  EXPECT_EQ(find_element_below(parsed.root(), 1000, "leaf"), nullptr);
}

}  // namespace
}  // namespace qo::xml
