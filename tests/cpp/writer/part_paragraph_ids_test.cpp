/*
 * Checks the paragraph id functions against literal XML: stamping ids into a part, listing the
 * paragraphs a part already holds, and making new ids. Most tests run tables of small parts, where
 * an empty optional stands for a refusal and is kept apart from an unchanged part or an empty
 * list. The listing has two routes, a full scan and a quicker one that may decline, and the quick
 * route is measured against the full one, first on handwritten bodies and then on real documents.
 * Paragraphs are addressed by a zero-based ordinal in document order, which is what ties the
 * listed records to the ids being stamped.
 */
#include "package/writer/part_paragraph_ids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/internal_fault.h"
#include "package/reader/package_reader.h"

namespace qo::writer {
namespace {

// The three constants are whole attributes, name and value, so a test can drop them into a start
// tag as they are.
constexpr const char* kW = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
constexpr const char* kW14Decl = R"(xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml")";
constexpr const char* kMcDecl = R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")";

// Replaces each occurrence of the marker, searching from the start again after every replacement.
// The value must therefore not contain the marker, or the loop would never end.
std::string with(std::string text, std::string_view marker, std::string_view value) {
  for (std::size_t at; (at = text.find(marker)) != std::string::npos;) text.replace(at, marker.size(), value);
  return text;
}

// "{W}", "{W14}" and "{MC}" stand for the three declarations.
std::string expand(std::string text) {
  // The order of the three replacements does not matter: "{W}" is no substring of "{W14}", because
  // the brace must follow the W directly, and none of the inserted values contains a brace.
  return with(with(with(std::move(text), "{W14}", kW14Decl), "{MC}", kMcDecl), "{W}", kW);
}

TEST(StampParaIds, Cases) {
  struct Case {
    const char* label;
    std::string part;
    // Maps a paragraph's ordinal to the id it should get. Paragraphs without a key stay as they
    // are.
    IdsByOrdinal ids;
    bool declare_on_root;
    // Empty when the stamping must be refused. A part that needs no change is expected back as its
    // own text instead, as with "<a/>" and no ids.
    std::optional<std::string> expected;
  };
  // The expected texts fix where insertions land as well as what they say. A new id goes straight
  // after the tag name, while root declarations go just before the closing ">" or "/>". For
  // "<w:p>" both points coincide and the declarations win; for "<w:p />" the id comes first, and
  // the tag's own space plus the one leading the declarations give two spaces. An mc:Ignorable
  // list already present is extended in place, "w15" becoming "w15 w14", and no mc declaration is
  // added then.
  const std::vector<Case> cases = {
      {"undeclared w14: the root gains w14 and mc",
       "<w:document {W}><w:body><w:p/></w:body></w:document>", {{0, "1A2B3C4D"}}, true,
       R"(<w:document {W} {W14} {MC} mc:Ignorable="w14"><w:body><w:p w14:paraId="1A2B3C4D"/></w:body></w:document>)"},
      {"without declare_on_root the root stays",
       "<w:document {W}><w:body><w:p/></w:body></w:document>", {{0, "1A2B3C4D"}}, false,
       R"(<w:document {W}><w:body><w:p w14:paraId="1A2B3C4D"/></w:body></w:document>)"},
      {"an existing ignorable list gains w14",
       R"(<w:document {W} mc:Ignorable="w15"><w:p/></w:document>)", {{0, "00000001"}}, true,
       R"(<w:document {W} mc:Ignorable="w15 w14" {W14}><w:p w14:paraId="00000001"/></w:document>)"},
      {"an ignorable list naming w14 is kept",
       R"(<w:document mc:Ignorable=" w14 w15"><w:p/></w:document>)", {{0, "00000001"}}, true,
       R"(<w:document mc:Ignorable=" w14 w15" {W14}><w:p w14:paraId="00000001"/></w:document>)"},
      {"mc declared without an ignorable list",
       "<w:document {MC}><w:p/></w:document>", {{0, "00000001"}}, true,
       R"(<w:document {MC} {W14} mc:Ignorable="w14"><w:p w14:paraId="00000001"/></w:document>)"},
      {"mc bound elsewhere cannot be stamped",
       R"(<w:document xmlns:mc="urn:x"><w:p/></w:document>)", {{0, "00000001"}}, true, std::nullopt},
      {"declared w14: the root is not touched",
       "<w:document {W14}><w:p/></w:document>", {{0, "00000001"}}, true,
       R"(<w:document {W14}><w:p w14:paraId="00000001"/></w:document>)"},
      {"an existing id attribute gets its value replaced wherever it stands",
       R"(<w:document {W14}><w:p w:rsidR="1" w14:paraId="0000000A" w14:textId="77"/><w:p/></w:document>)",
       {{0, "0000000B"}, {1, "0000000C"}}, true,
       R"(<w:document {W14}><w:p w:rsidR="1" w14:paraId="0000000B" w14:textId="77"/><w:p w14:paraId="0000000C"/></w:document>)"},
      {"an id under another prefix bound to w14",
       R"(<w:document xmlns:x="http://schemas.microsoft.com/office/word/2010/wordml"><w:p x:paraId="1"/></w:document>)",
       {{0, "00000002"}}, true,
       R"(<w:document xmlns:x="http://schemas.microsoft.com/office/word/2010/wordml"><w:p x:paraId="00000002"/></w:document>)"},
      {"w14 bound elsewhere, another prefix bound to w14",
       R"(<r xmlns:w14="urn:x" xmlns:p="http://schemas.microsoft.com/office/word/2010/wordml"><w:p/></r>)",
       {{0, "00000003"}}, true,
       R"(<r xmlns:w14="urn:x" xmlns:p="http://schemas.microsoft.com/office/word/2010/wordml"><w:p p:paraId="00000003"/></r>)"},
      {"w14 bound elsewhere on the paragraph: the first numbered prefix",
       R"(<r><w:p xmlns:w14="urn:x"/></r>)", {{0, "00000004"}}, false,
       R"(<r><w:p xmlns:w14p0="http://schemas.microsoft.com/office/word/2010/wordml" w14p0:paraId="00000004" xmlns:w14="urn:x"/></r>)"},
      {"numbered prefixes declared above or used on the paragraph are passed over",
       R"(<r xmlns:w14p1="urn:y"><w:p xmlns:w14="urn:x" w14p0:x="1"/></r>)", {{0, "00000004"}}, false,
       R"(<r xmlns:w14p1="urn:y"><w:p xmlns:w14p2="http://schemas.microsoft.com/office/word/2010/wordml" w14p2:paraId="00000004" xmlns:w14="urn:x" w14p0:x="1"/></r>)"},
      {"w14 bound elsewhere on the root, declaring on the root",
       R"(<r xmlns:w14="urn:x"><w:p/></r>)", {{0, "00000004"}}, true, std::nullopt},
      {"the root is the paragraph: declarations come first",
       "<w:p>text</w:p>", {{0, "0000000D"}}, true,
       R"(<w:p {W14} {MC} mc:Ignorable="w14" w14:paraId="0000000D">text</w:p>)"},
      {"a self-closing root takes its declarations before the slash",
       "<w:p />", {{0, "0000000E"}}, true,
       R"(<w:p w14:paraId="0000000E"  {W14} {MC} mc:Ignorable="w14"/>)"},
      {"ids are written unescaped", "<w:document {W14}><w:p/></w:document>", {{0, "a&b"}}, false,
       R"(<w:document {W14}><w:p w14:paraId="a&b"/></w:document>)"},
      {"a key equal to the paragraph count", "<w:document {W14}><w:p/></w:document>", {{1, "00000001"}},
       false, std::nullopt},
      {"only w:p counts", "<w:document {W14}><w:pPr/><x:p/><w:p/></w:document>", {{0, "00000001"}},
       false, R"(<w:document {W14}><w:pPr/><x:p/><w:p w14:paraId="00000001"/></w:document>)"},
      {"no root element", "text", {}, false, std::nullopt},
      {"no paragraphs named, nothing changes", "<a/>", {}, true, "<a/>"},
      {"text that cannot be scanned", "<a><!-- ", {}, false, std::nullopt},
  };
  for (const auto& c : cases) {
    // Input and expectation pass through the same expansion, so the comparison is still made on
    // the full text, byte for byte.
    const std::string part = expand(c.part);
    const auto expected = c.expected ? std::optional(expand(*c.expected)) : std::nullopt;
    EXPECT_EQ(stamp_para_ids(part, c.ids, c.declare_on_root), expected) << c.label;
  }
}

TEST(ScanParagraphIds, ListsParagraphsWithIdsAndContainers) {
  // Four paragraphs: two inside comment 7, then two directly under the root after the empty
  // comment 8. They cover a plain id, an id given as w:paraId, two competing id attributes and an
  // id whose entity cannot be decoded.
  const std::string part = expand(
      R"(<w:comments {W14}><w:comment w:id="7"><w:p w14:paraId="0000AAAA"/><w:p w:paraId="B&amp;B"/></w:comment>)"
      R"(<w:comment w:id="8"/><w:p paraId="C" w14:paraId="0000000D"/><w:p w14:paraId="&bad;"/></w:comments>)");
  const auto paragraphs = scan_paragraph_ids(part);
  ASSERT_TRUE(paragraphs);
  // Asserted, not just expected, because the lines below index up to 3.
  ASSERT_EQ(paragraphs->size(), 4u);
  EXPECT_EQ((*paragraphs)[0].para_id, "0000AAAA");
  EXPECT_EQ((*paragraphs)[0].container_id, "7");
  EXPECT_EQ((*paragraphs)[1].para_id, "B&B");  // falls back to w:paraId
  EXPECT_EQ((*paragraphs)[1].container_id, "7");
  // The w14 attribute beats the unprefixed paraId="C" although it stands later in the tag.
  EXPECT_EQ((*paragraphs)[2].para_id, "0000000D");
  EXPECT_EQ((*paragraphs)[2].container_id, std::nullopt);  // the self-closing comment held none
  // The undecodable "&bad;" costs the paragraph its id, not its place: it is still listed and
  // still takes ordinal 3, so later ordinals would not shift.
  EXPECT_EQ((*paragraphs)[3].para_id, std::nullopt);
  EXPECT_EQ((*paragraphs)[3].ordinal, 3u);
  // start and end are byte offsets into the part with end exclusive, so for a self-closing
  // paragraph they cut out exactly its tag.
  EXPECT_EQ(part.substr((*paragraphs)[0].start, (*paragraphs)[0].end - (*paragraphs)[0].start),
            R"(<w:p w14:paraId="0000AAAA"/>)");
  // An attribute without a value makes the whole scan fail, which differs from a successful scan
  // that finds no paragraphs.
  EXPECT_EQ(scan_paragraph_ids("<w:p a>"), std::nullopt);
}

TEST(ScanParagraphIds, IdRuleFollowsTheBindings) {
  struct Case {
    const char* part;
    // Empty when the paragraph is listed but has no id.
    std::optional<std::string> id;
  };
  // What counts is the namespace a prefix is bound to. Once w14 is bound to urn:x its paraId is
  // ignored and the unprefixed one is used, or none at all; in the last row b wins over a because
  // b is bound to the wordml namespace.
  const Case cases[] = {
      {R"(<w:p w14:paraId="1"/>)", "1"},  // w14 declared nowhere
      {R"(<w:p xmlns:w14="urn:x" w14:paraId="1" paraId="2"/>)", "2"},
      {R"(<w:p xmlns:w14="urn:x" w14:paraId="1"/>)", std::nullopt},
      {R"(<w:p xmlns:a="urn:x" xmlns:b="http://schemas.microsoft.com/office/word/2010/wordml" a:paraId="1" b:paraId="2"/>)",
       "2"},
  };
  for (const auto& c : cases) {
    const auto paragraphs = scan_paragraph_ids(c.part);
    ASSERT_TRUE(paragraphs && paragraphs->size() == 1) << c.part;
    EXPECT_EQ((*paragraphs)[0].para_id, c.id) << c.part;
  }
}

TEST(FindParagraphsOfReadPart, ListsWhatTheFullScanListsOrDeclines) {
  // Declares w14 properly on the root, so a body that binds w14 again is a real rebinding.
  const std::string root = "<w:document {W} {W14}><w:body>";
  // Shapes a tag search could trip over yet must handle: ">" inside an attribute value, a
  // paragraph nested in another's text box, spaces before ">" in start and end tags, a tab after
  // the tag name, single quotes, w:pPr beside w:p, and a namespace declaration that does not touch
  // w14.
  const std::vector<std::string> listed = {
      R"(<w:p w14:paraId="0000000A"><w:pPr/><w:r><w:t a=">"/></w:r></w:p><w:p/>)",
      R"(<w:p paraId="1"><w:r><w:pict><w:txbxContent><w:p w14:paraId="2"/><w:p ></w:p ></w:txbxContent></w:pict></w:r></w:p>)",
      R"(<w:pPr/><w:p	w:paraId='3'><w:customXml xmlns:x="urn:x"><w:p/></w:customXml></w:p>)",
  };
  for (const std::string& body : listed) {
    const std::string part = expand(root + body + "</w:body></w:document>");
    const auto quick = find_paragraphs_of_read_part(part);
    const auto full = scan_paragraph_ids(part);
    ASSERT_TRUE(quick && full) << body;
    // Compares the complete records, so offsets and containers must agree along with the ids.
    EXPECT_EQ(*quick, *full) << body;
  }
  // Where the w:p tags alone could mislead, it declines.
  const std::vector<std::string> declined = {
      "<!-- <w:p/> --><w:p/>",
      "<w:p><w:r><w:t><![CDATA[<w:p>]]></w:t></w:r></w:p>",
      "<?pi <w:p/>?><w:p/>",
      R"(<w:p xmlns:w14="urn:other" w14:paraId="1"/>)",
      R"(<w:tbl xmlns:w14="urn:other"><w:p w14:paraId="1"/></w:tbl>)",
  };
  for (const std::string& body : declined) {
    EXPECT_EQ(find_paragraphs_of_read_part(expand(root + body + "</w:body></w:document>")), std::nullopt) << body;
  }
}

TEST(FindParagraphsOfReadPart, AgreesWithTheFullScanOverTheCorpus) {
  const std::filesystem::path corpus = QO_CORPUS_DIR;
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  std::size_t quick = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(corpus)) {
    if (file.path().extension() != ".docx") continue;
    std::ifstream in(file.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto opened = reader::parse_docx_package(bytes, {}, package::ParseLimits{});
    // A file the reader refuses is passed over, since this test is about scanning and not about
    // opening packages.
    if (!opened) continue;
    for (const auto& entry : opened->entries) {
      // A prefix match, so names such as word/document2.xml are taken too.
      if (!entry.name.starts_with("word/document")) continue;
      const std::string_view text = reader::entry_text(entry);
      const auto found = find_paragraphs_of_read_part(text);
      // Declining is a permitted answer, but once the quick route does answer, the full scan has
      // to succeed and give the same list.
      if (!found) continue;
      const auto full = scan_paragraph_ids(text);
      ASSERT_TRUE(full) << file.path();
      EXPECT_EQ(*found, *full) << file.path();
      ++quick;
    }
  }
  // Keeps the test from passing without a single comparison, for example when the corpus folder
  // exists but holds no usable document.
  EXPECT_GT(quick, 0u);
}

TEST(AllocateFreshParaId, RecordsAndFormatsTheId) {
  reader::ParaIdSet used;
  const std::string first = allocate_fresh_para_id("comment:1", used);
  EXPECT_EQ(first.size(), 8u);
  EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_TRUE(used.contains(*reader::parse_para_id(first)));
  // The seed is the same, but the first id is now in the set, so a different one must come out.
  const std::string second = allocate_fresh_para_id("comment:1", used);
  EXPECT_NE(first, second);
  reader::ParaIdSet again;
  // With an empty set the same seed gives the first id again, so the result depends on the seed
  // and the used ids alone.
  EXPECT_EQ(allocate_fresh_para_id("comment:1", again), first);
}

}  // namespace
}  // namespace qo::writer
