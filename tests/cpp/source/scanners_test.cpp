// Scanners over package XML: raw controls with their anchors and placement, content scans with
// samples and flags, the namespace-resolved property check and structural equality.
#include "edit/source/scan/scanners.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "edit/source/scan/start_tags.h"
#include "package/parse_budget.h"
#include "package/parse_limits.h"
#include "xml/xml_reader.h"

namespace qo::source {
namespace {

// The content scan resolves prefixes to namespaces, so a fragment without this declaration would
// yield no scanned controls.
constexpr const char* kScanW = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
constexpr const char* kScanW14 = R"(xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml")";

// Parses under default limits and returns the first top-level node as an element. Text that fails
// to parse records a failure, but a first node that is not an element quietly gives an empty one,
// so fragments should begin with their root element.
xml::XmlElement parse_xml_text(const std::string& text) {
  const package::ParseLimits limits;
  package::ParseBudget budget(limits);
  auto nodes = xml::parse_part_xml(text, "test.xml", budget);
  EXPECT_TRUE(nodes && !nodes->empty()) << text;
  return nodes && !nodes->empty() && nodes->front().as_element() ? *nodes->front().as_element() : xml::XmlElement();
}

// The body is child 0 of the document, so the scanned paths of everything placed here start with
// 0. Only w and w14 are declared, though the cases also use other prefixes that the parser has to
// accept unbound.
std::string scan_wrapped(const std::string& inner) {
  return std::string("<w:document ") + kScanW + " " + kScanW14 + "><w:body>" + inner + "</w:body></w:document>";
}

std::vector<RawControl> raw_controls_of(const xml::XmlElement& root, RawControlScope scope) {
  std::vector<RawControl> out;
  std::vector<std::uint32_t> path;
  collect_raw_controls(root, "", path, scope, std::nullopt, out);
  // The path is one vector shared by the whole walk, so each step down must be undone on the way
  // back up. A leftover index would corrupt the anchors of later siblings.
  EXPECT_TRUE(path.empty());
  return out;
}

std::vector<ControlContentScan> scans_of(const xml::XmlElement& root) {
  std::vector<ControlContentScan> out;
  NamespaceScope scope;
  std::vector<std::uint32_t> path;
  scan_control_content(root, scope, path, std::nullopt, out);
  // Declarations pushed for an element have to be gone once it is left, or its prefixes would
  // still apply to whatever follows.
  EXPECT_EQ(scope.size(), 0u);
  return out;
}

TEST(SourceScanners, RawControlIdsAndAnchors) {
  const xml::XmlElement raw = parse_xml_text(std::string("<w:sdt ") + kScanW +
                                    "><w:sdtPr><w:tag w:val=\"t\"/></w:sdtPr><w:sdtContent><w:p/>"
                                    "<w:p><w:sdt><w:sdtContent/></w:sdt></w:p></w:sdtContent></w:sdt>");
  auto story = raw_controls_of(raw, {3, "body", std::nullopt});
  ASSERT_EQ(story.size(), 2u);
  // The id joins the story, the number given in the scope and the path below the raw root, which
  // is empty for the outermost control.
  EXPECT_EQ(story[0].anchor, (structured::Anchor{structured::ControlAnchor{"body", "body|raw3#"}}));
  EXPECT_EQ(story[0].properties.tag, "t");
  EXPECT_TRUE(story[0].block);
  EXPECT_FALSE(story[0].parent.has_value());
  // The path 1/1/0 goes to w:sdtContent after w:sdtPr, then to the second paragraph, then to its
  // first child.
  EXPECT_EQ(story[1].anchor, (structured::Anchor{structured::ControlAnchor{"body", "body|raw3#1/1/0"}}));
  // The parent is an index into the output list, so an outer control must be added before the ones
  // it contains.
  EXPECT_EQ(story[1].parent, 0u);
  EXPECT_FALSE(story[1].block);  // under a w:p, with empty content

  auto unnumbered = raw_controls_of(raw, {std::nullopt, "hf:rId1", std::nullopt});
  // Without a number in the scope, the id uses 0.
  EXPECT_EQ(std::get<structured::ControlAnchor>(unnumbered[1].anchor.place).control_id, "hf:rId1|raw0#1/1/0");

  auto located = raw_controls_of(raw, {1, "body", RawControlScope::PartOfSource{"word/document.xml", "ab"}});
  // When the scope names a source part, the same path is stored as a list next to the part name
  // and its second string, in place of a control id.
  EXPECT_EQ(located[1].anchor, (structured::Anchor{structured::SourcePartAnchor{"word/document.xml", "ab", {1, 1, 0}}}));
  EXPECT_EQ(located[1].raw_index, 1u);
}

TEST(SourceScanners, PlacementAndNamespaces) {
  const xml::XmlElement root = parse_xml_text(scan_wrapped(
      "<w:sdt><w:sdtContent/></w:sdt>"
      "<w:p><w:sdt><w:sdtContent/></w:sdt><w:sdt><w:sdtContent><w:p/></w:sdtContent></w:sdt></w:p>"
      "<x:sdt xmlns:x=\"urn:other\"><x:sdtContent/></x:sdt>"));
  auto raw = raw_controls_of(root, {std::nullopt, "body", std::nullopt});
  ASSERT_EQ(raw.size(), 4u);
  EXPECT_TRUE(raw[0].block);
  EXPECT_FALSE(raw[1].block);
  // This control stands inside a paragraph like the one before it, but its content holds a
  // paragraph, and that makes it a block.
  EXPECT_TRUE(raw[2].block);
  EXPECT_TRUE(raw[3].block);  // local names only: under body
  auto scanned = scans_of(root);
  ASSERT_EQ(scanned.size(), 3u);  // the other namespace's sdt is not scanned
  // Paths count element positions from the document root: 0 is the body, then the position within
  // it. The third control is the second child of the paragraph, hence 0, 1, 1.
  EXPECT_EQ(scanned[0].path, (std::vector<std::uint32_t>{0, 0}));
  EXPECT_EQ(scanned[2].path, (std::vector<std::uint32_t>{0, 1, 1}));
}

TEST(SourceScanners, ContentSamplesAndFlags) {
  struct Case {
    const char* content;
    // Names in document order, each once and at most eight: in the last case the repeated w:a1 is
    // dropped and w:a9 and w:a10 no longer fit.
    std::vector<std::string> samples;
    // Set by insertions, deletions and property changes, even for a w:ins inside a paragraph's run
    // properties, where the sample is w:pPr/w:rPr instead of the mark's own name.
    bool tracked;
    // Independent of the samples: a hyperlink or an unknown element is sampled without setting
    // this, while a page break, field code or table does both.
    bool non_text;
  };
  // Plain text, tabs and text-wrapping breaks leave no trace, and neither do symbols or alternate
  // content. Wrappers such as w:customXml are looked through, so the field inside one is sampled
  // under its own name.
  const Case cases[] = {
      {"<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>", {"w:br"}, false, true},
      {"<w:p><w:r><w:br/><w:br w:type=\"textWrapping\"/><w:t>a</w:t><w:tab/></w:r></w:p>", {}, false, false},
      {"<w:p><w:r><w:instrText>PAGE</w:instrText></w:r></w:p>", {"w:instrText"}, false, true},
      {"<w:p><w:hyperlink/><w:bookmarkStart/><w:proofErr/></w:p>", {"w:hyperlink", "w:bookmarkStart"}, false, false},
      {"<w:p><w:ins/><w:r><w:delText>x</w:delText><w:rPr><w:rPrChange/></w:rPr></w:r></w:p>",
       {"w:ins", "w:delText", "w:rPrChange"}, true, false},
      {"<w:p><w:pPr><w:rPr><w:ins/></w:rPr><w:pPrChange/><w:sectPr/><w:jc/></w:pPr></w:p>",
       {"w:pPr/w:rPr", "w:pPrChange", "w:sectPr"}, true, false},
      {"<w:tbl/><w:r><w:sym/></w:r><w:customXml><w:fldSimple/></w:customXml><w:del/>",
       {"w:tbl", "w:fldSimple", "w:del"}, true, true},
      {"<w:p><w:bdo><w:dir><w:r><w:t>a</w:t></w:r></w:dir></w:bdo><w:r><mc:AlternateContent>"
       "<mc:Choice Requires=\"w16se\"><w16se:symEx/></mc:Choice><mc:Fallback><w:t>b</w:t></mc:Fallback>"
       "</mc:AlternateContent></w:r></w:p>",
       {}, false, false},
      {"<w:p><w:a1/><w:a2/><w:a3/><w:a4/><w:a1/><w:a5/><w:a6/><w:a7/><w:a8/><w:a9/><w:a10/></w:p>",
       {"w:a1", "w:a2", "w:a3", "w:a4", "w:a5", "w:a6", "w:a7", "w:a8"}, false, false},
  };
  for (const Case& c : cases) {
    auto scanned = scans_of(parse_xml_text(scan_wrapped(std::string("<w:sdt><w:sdtContent>") + c.content + "</w:sdtContent></w:sdt>")));
    // Guards the access to the first scan below; when it fails, the test ends here and later cases
    // do not run.
    ASSERT_EQ(scanned.size(), 1u) << c.content;
    EXPECT_EQ(scanned[0].samples, c.samples) << c.content;
    EXPECT_EQ(scanned[0].has_tracked_changes, c.tracked) << c.content;
    EXPECT_EQ(scanned[0].has_non_text_content, c.non_text) << c.content;
  }
}

TEST(SourceScanners, ParagraphIds) {
  auto scanned = scans_of(parse_xml_text(scan_wrapped(
      "<w:p w14:paraId=\"AAAA0001\"><w:sdt><w:sdtContent><w:r/></w:sdtContent></w:sdt></w:p>"
      "<w:sdt><w:sdtContent><w:p w14:paraId=\"BBBB0002\"/><w:p w14:paraId=\"CCCC0003\"/></w:sdtContent></w:sdt>"
      "<w:sdt><w:sdtContent><w:tbl/></w:sdtContent></w:sdt>")));
  ASSERT_EQ(scanned.size(), 3u);
  // A control inside a paragraph reports that paragraph's id, and one around paragraphs reports
  // the first of them. A control holding only a table has no id to give.
  EXPECT_EQ(scanned[0].para_id, "AAAA0001");
  EXPECT_EQ(scanned[1].para_id, "BBBB0002");
  EXPECT_FALSE(scanned[2].para_id.has_value());
}

TEST(SourceScanners, PropertiesAgreeOnLockAndBinding) {
  struct Case {
    const char* properties;
    bool agree;
  };
  // The check compares two readings of the same properties, one of them resolved by namespace. An
  // unprefixed val on the lock makes them differ, and so does a lock element from another
  // namespace, while a val from another namespace still leaves them in agreement.
  const Case cases[] = {
      {"<w:sdtPr><w:lock/></w:sdtPr>", true},  // both read "unlocked"
      {"<w:sdtPr><w:lock val=\"sdtLocked\"/></w:sdtPr>", false},
      {"<w:sdtPr><w:lock w:val=\"sdtLocked\"/></w:sdtPr>", true},
      {"<w:sdtPr><w:lock x:val=\"sdtLocked\" xmlns:x=\"urn:other\"/></w:sdtPr>", true},
      {"<w:sdtPr><w:dataBinding w:xpath=\"/a\" w:storeItemID=\"{1}\"/></w:sdtPr>", true},
      {"<w:sdtPr/>", true},
      {"<w:sdtPr><v:lock w:val=\"sdtLocked\" xmlns:v=\"urn:other\"/></w:sdtPr>", false},
  };
  for (const Case& c : cases) {
    const xml::XmlElement sdt = parse_xml_text(std::string("<w:sdt ") + kScanW + ">" + c.properties + "</w:sdt>");
    NamespaceScope scope;
    // The check receives only the children, so the declarations on the control itself have to be
    // pushed first or its prefixes would not resolve.
    push_namespace_declarations(sdt.attributes, scope);
    EXPECT_EQ(sdt_properties_agree(sdt.children, scope), c.agree) << c.properties;
    // The one binding pushed here must be all that remains, even after a case that declares a
    // namespace further down.
    EXPECT_EQ(scope.size(), 1u);
  }
}

TEST(SourceScanners, NamespaceScopeResolvesInnermostBinding) {
  NamespaceScope scope;
  const std::vector<xml::XmlAttribute> outer = {{"xmlns:w", std::string(kWordNamespace)}, {"xmlns", "urn:d"}};
  const std::vector<xml::XmlAttribute> inner = {{"xmlns:w", "urn:other"}, {"w:val", "1"}};
  // The call returns the scope's size before pushing, which is the mark to pass to truncate later.
  EXPECT_EQ(push_namespace_declarations(outer, scope), 0u);
  EXPECT_TRUE(is_wordprocessing_element("w:p", scope, "p"));
  // The unprefixed name resolves to the default namespace urn:d, so a matching local name is not
  // enough.
  EXPECT_FALSE(is_wordprocessing_element("p", scope, "p"));
  const std::size_t mark = push_namespace_declarations(inner, scope);
  // The inner binding of w hides the outer one until the scope is cut back to the mark, after
  // which the same name matches again.
  EXPECT_FALSE(is_wordprocessing_element("w:p", scope, "p"));
  scope.truncate(mark);
  EXPECT_TRUE(is_wordprocessing_element("w:p", scope, "p"));
  EXPECT_FALSE(is_wordprocessing_element("w:r", scope, "p"));
  EXPECT_FALSE(is_wordprocessing_element("x:p", scope, "p"));
}

TEST(SourceScanners, SdtContentTextTestAndStructuralEquality) {
  // This is a plain text search: it also finds the word in an attribute value or a comment, so a
  // hit does not prove that a control exists.
  EXPECT_FALSE(contains_sdt_content("sdtConten"));
  EXPECT_TRUE(contains_sdt_content("<a b=\"sdtContent\"/>"));
  EXPECT_TRUE(contains_sdt_content("<!-- sdtContent -->"));

  // The second element differs only in attribute order and must be equal. The third lacks the
  // CDATA section and the fourth has another attribute value, and either is enough to make them
  // unequal.
  const xml::XmlElement a = parse_xml_text(std::string("<w:p ") + kScanW + " w:a=\"1\" w:b=\"2\"><w:r>x<![CDATA[y]]></w:r></w:p>");
  const xml::XmlElement b = parse_xml_text(std::string("<w:p w:b=\"2\" ") + kScanW + " w:a=\"1\"><w:r>x<![CDATA[y]]></w:r></w:p>");
  const xml::XmlElement c = parse_xml_text(std::string("<w:p ") + kScanW + " w:a=\"1\" w:b=\"2\"><w:r>x</w:r></w:p>");
  const xml::XmlElement d = parse_xml_text(std::string("<w:p ") + kScanW + " w:a=\"1\" w:b=\"3\"><w:r>x<![CDATA[y]]></w:r></w:p>");
  EXPECT_TRUE(xml_elements_equal(a, b));
  EXPECT_FALSE(xml_elements_equal(a, c));
  EXPECT_FALSE(xml_elements_equal(a, d));
  // With a last argument of 0 these lists compare equal, although their w:r elements hold
  // different children and the full comparison above tells them apart.
  EXPECT_TRUE(xml_nodes_equal(a.children, c.children, 0));
}

// The byte tally never counts fewer controls or start tags than the tree holds: controls of any
// prefix count, markup in comments and CDATA counts too, and a document type, whose entities
// the bytes do not show, gives no tally.
TEST(SourceScanners, StartTagTallyCountsAtLeastTheTree) {
  struct Case {
    std::string text;
    std::optional<StartTagTally> tally;
  };
  // The tally gives controls first, then start tags. The first case has one control among four
  // tags, the XML declaration not counted. The second counts the unfinished w:sdt at the end but
  // not w:sdtx as a control, and the > inside an attribute value does not upset it.
  const Case cases[] = {
      {"<?xml version=\"1.0\"?><w:sdt><w:sdtPr/><w:sdtContent><w:p/></w:sdtContent></w:sdt>", StartTagTally{1, 4}},
      {"<sdt/><x:sdt\ta=\">\"></x:sdt><w:sdtx/><w:sdt", StartTagTally{3, 4}},
      {"<a><!-- <w:sdt> --><![CDATA[<w:sdt>]]></a>", StartTagTally{2, 3}},
      {"<!DOCTYPE d [<!ENTITY e \"<w:sdt/>\">]><d>&e;</d>", std::nullopt},
      {"", StartTagTally{0, 0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    const auto tally = tally_start_tags(test.text);
    ASSERT_EQ(tally.has_value(), test.tally.has_value());
    // The values are compared only when there is a tally, since for a document type both sides are
    // empty.
    if (tally) {
      EXPECT_EQ(tally->controls, test.tally->controls);
      EXPECT_EQ(tally->start_tags, test.tally->start_tags);
    }
  }
}

}  // namespace
}  // namespace qo::source
