#include "package/reader/root_bindings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qo::reader::collect_custom_root_bindings;
using qo::reader::is_custom_namespace_declaration;

TEST(CustomNamespaceDeclaration, RejectsOnlyTheStandardDeclarations) {
  for (const char* prefix : {"o", "r", "m", "v", "w", "mc", "wp", "xml", "wpc", "w10", "w14", "w15",
                             "w16", "wne", "wpg", "wps", "wp14", "w16se", "w16cid", "w16cex",
                             "w16sdtdh"}) {
    EXPECT_FALSE(is_custom_namespace_declaration(std::string("xmlns:") + prefix)) << prefix;
  }
  EXPECT_FALSE(is_custom_namespace_declaration("xmlns"));
  for (const char* name : {"xmlns:w16du", "xmlns:W", "xmlns:", "xmlns:wp15", "xmlns:w16sdtfl",
                           "mc:Ignorable", "w:rsid", "a", "xmln", "xmlnsx", "XMLNS"}) {
    EXPECT_TRUE(is_custom_namespace_declaration(name)) << name;
  }
}

TEST(CustomRootBindings, KeepsAttributeOrder) {
  const std::vector<qo::xml::XmlAttribute> attributes = {
      {"xmlns:w", "urn:w"}, {"xmlns:w16du", "urn:du"}, {"xmlns:w14", "urn:14"},
      {"mc:Ignorable", "w14 w16du"}};
  const auto bindings = collect_custom_root_bindings(attributes);
  ASSERT_EQ(bindings.size(), 2u);
  EXPECT_EQ(bindings[0], (qo::model::RawAttribute{"xmlns:w16du", "urn:du"}));
  EXPECT_EQ(bindings[1], (qo::model::RawAttribute{"mc:Ignorable", "w14 w16du"}));
}

}  // namespace
