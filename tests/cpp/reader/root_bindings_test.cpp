/*
 * Checks which root attributes count as custom and are therefore collected, in their original
 * order. The first two tests put single names and URIs to the predicate, and the last passes a
 * whole attribute list through the collector.
 */
#include "package/reader/stories/root_bindings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qo::reader::collect_custom_root_bindings;
using qo::reader::is_custom_namespace_declaration;

TEST(CustomNamespaceDeclaration, RejectsOnlyTheStandardDeclarations) {
  for (const auto& standard : qo::reader::standard_root_namespaces()) {
    EXPECT_FALSE(is_custom_namespace_declaration("xmlns:" + std::string(standard.prefix), standard.uri))
        << standard.prefix;
  }
  // Pins the length of the list, since the loop above would also pass on a shortened or empty one.
  EXPECT_EQ(qo::reader::standard_root_namespaces().size(), 20u);
  EXPECT_FALSE(is_custom_namespace_declaration("xmlns:xml", "http://www.w3.org/XML/1998/namespace"));
  EXPECT_FALSE(is_custom_namespace_declaration("xmlns", "urn:x"));
  // Names that declare no namespace, such as mc:Ignorable, count as custom too, and case matters:
  // xmlns:W is not xmlns:w.
  for (const char* name : {"xmlns:w16du", "xmlns:W", "xmlns:", "xmlns:wp15", "xmlns:w16sdtfl",
                           "mc:Ignorable", "w:rsid", "a", "xmln", "xmlnsx", "XMLNS"}) {
    EXPECT_TRUE(is_custom_namespace_declaration(name, "urn:x")) << name;
  }
}

// A core prefix may name the other conformance's namespace and is declared anew on save; one of
// Word's extension prefixes bound elsewhere is kept, so its attributes keep their meaning.
TEST(CustomNamespaceDeclaration, KeepsWordExtensionPrefixesBoundElsewhere) {
  EXPECT_FALSE(is_custom_namespace_declaration("xmlns:w", "http://purl.oclc.org/ooxml/wordprocessingml/main"));
  EXPECT_FALSE(is_custom_namespace_declaration("xmlns:r", "urn:other"));
  EXPECT_TRUE(is_custom_namespace_declaration("xmlns:w14", "urn:not-word"));
  // An empty URI also counts as bound elsewhere.
  EXPECT_TRUE(is_custom_namespace_declaration("xmlns:w16cid", ""));
}

TEST(CustomRootBindings, KeepsAttributeOrder) {
  const std::vector<qo::xml::XmlAttribute> attributes = {
      {"xmlns:w", "urn:w"}, {"xmlns:w16du", "urn:du"}, {"xmlns:w14", "urn:14"},
      {"xmlns:w15", "http://schemas.microsoft.com/office/word/2012/wordml"}, {"mc:Ignorable", "w14 w16du"}};
  const auto bindings = collect_custom_root_bindings(attributes);
  // Of five attributes, xmlns:w and the w15 declaration with its usual URI drop out.
  ASSERT_EQ(bindings.size(), 3u);
  EXPECT_EQ(bindings[0], (qo::model::RawAttribute{"xmlns:w16du", "urn:du"}));
  EXPECT_EQ(bindings[1], (qo::model::RawAttribute{"xmlns:w14", "urn:14"}));
  EXPECT_EQ(bindings[2], (qo::model::RawAttribute{"mc:Ignorable", "w14 w16du"}));
}

}  // namespace
