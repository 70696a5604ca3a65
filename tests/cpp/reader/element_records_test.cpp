/*
 * Checks two readers of single elements: one keeps an element as raw XML when its prefix is not
 * modelled, the other takes the id of a bookmark end. The helper parses each markup string with
 * default limits and hands back a copy of its one root element.
 */
#include <gtest/gtest.h>

#include "package/reader/content/element_records.h"
#include "package/parse_limits.h"
#include "xml/xml_reader.h"

namespace {

using namespace qo;

xml::XmlElement element_records_element_of(std::string_view markup) {
  const package::ParseLimits limits;
  package::ParseBudget budget(limits);
  auto nodes = xml::parse_xml_tree(markup, "t.xml", budget);
  EXPECT_TRUE(nodes && nodes->size() == 1) << markup;
  // A failed parse is recorded above and gives an empty element, so the caller's loop goes on.
  return nodes && !nodes->empty() ? *nodes->front().as_element() : xml::XmlElement();
}

TEST(CaptureForeignElement, KeepsOnlyElementsOfUnmodelledPrefixes) {
  // wp14 and w16x are bound to the same urn:x, so the prefix decides and not the namespace.
  const struct {
    const char* markup;
    bool captured;
  } cases[] = {
      {R"(<w:p xmlns:w="urn:w"/>)", false},
      {R"(<wp14:sizeRelH xmlns:wp14="urn:x"/>)", false},
      {R"(<foo:bar xmlns:foo="urn:foo"><foo:baz a="1"/></foo:bar>)", true},
      {R"(<bar/>)", true},
      {R"(<w16x:item xmlns:w16x="urn:x"/>)", true},
  };
  for (const auto& c : cases) {
    auto raw = model::capture_foreign_element(element_records_element_of(c.markup));
    EXPECT_EQ(raw.has_value(), c.captured) << c.markup;
    if (!raw) continue;
    EXPECT_EQ(raw->xml, c.markup);
    EXPECT_FALSE(raw->source_ordinal.has_value());
  }
}

TEST(ReadBookmarkEnd, TakesTheLeadingIntegerOfTheId) {
  // Leading space is skipped, and an id that is missing or does not start with a number counts as
  // 0.
  const struct {
    const char* markup;
    double id;
  } cases[] = {
      {R"(<w:bookmarkEnd w:id="12"/>)", 12},
      {R"(<w:bookmarkEnd w:id="x7"/>)", 0},
      {R"(<w:bookmarkEnd/>)", 0},
      {R"(<w:bookmarkEnd w:id=" -3 "/>)", -3},
  };
  for (const auto& c : cases) {
    const model::BookmarkEnd end = model::read_bookmark_end(element_records_element_of(c.markup));
    EXPECT_EQ(end.id, c.id) << c.markup;
    EXPECT_FALSE(end.position.has_value());
  }
}

}  // namespace
