// The content-control read of opened packages: a listing past its control budget is refused from
// the census of its controls without a session, with the count the session would list, and only
// where that census is sure to count what the session lists.
#include "edit/read_content_controls.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "edit/open_document.h"
#include "edit/source/inventory/control_census.h"
#include "edit/source/story_parts.h"
#include "zip/zip_fixture.h"

// Named, as the tests of a component build as one unit.
namespace read_content_controls_test {

using qo::structured::StoryCategory;

constexpr const char* kNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"";
// The relationship type given in `PackageParts`, such as "header", is appended to this prefix, so
// the trailing slash is needed.
constexpr const char* kRelationshipTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr std::array<StoryCategory, 6> kCategories = {StoryCategory::Body,      StoryCategory::Headers,
                                                      StoryCategory::Footers,   StoryCategory::Footnotes,
                                                      StoryCategory::Endnotes,  StoryCategory::Comments};

// Wraps `inner` in a root element that declares the prefixes used by the fragments below. A
// fragment with another prefix needs its namespace added to `kNamespaces`.
std::string part(const std::string& root, const std::string& inner) {
  return "<" + root + " " + kNamespaces + ">" + inner + "</" + root + ">";
}

std::string run(const std::string& text) { return "<w:r><w:t>" + text + "</w:t></w:r>"; }
std::string para(const std::string& inner) { return "<w:p>" + inner + "</w:p>"; }
// The default tag serves cases that only count controls. The find test depends on the tags that
// the pair helpers pass in.
std::string sdt(const std::string& content, const std::string& tag = "t") {
  return "<w:sdt><w:sdtPr><w:tag w:val=\"" + tag + "\"/></w:sdtPr><w:sdtContent>" + content + "</w:sdtContent></w:sdt>";
}
// Yields two controls, one directly inside the other, around a paragraph. Counts in the tests rise
// by two for each pair.
std::string block_pair(const std::string& text) { return sdt(sdt(para(run(text)), "inner"), "outer"); }
// The same two nested controls at run level, inside one paragraph. The outer one also holds a run
// of its own before the inner control.
std::string inline_pair(const std::string& text) { return para(sdt(run("a") + sdt(run(text), "in"), "out")); }
// A table of one row and one cell, followed by an empty paragraph. `cell` has to be block content,
// such as a paragraph or a block pair.
std::string cell_table(const std::string& cell) {
  return "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr><w:tc>" + cell + "</w:tc></w:tr></w:tbl>" +
         para("");
}

// The parts of a package that differ between cases. The document part and its relationships are
// written by `open_package`, so `parts` should list just the others, with full names such as
// word/header1.xml, while targets are relative to word/.
struct PackageParts {
  std::string body;
  std::vector<std::pair<std::string, std::string>> relationships;  // (type, target), ids rId1, rId2, ...
  std::vector<std::pair<std::string, std::string>> parts;          // (name, root element text)
};

// Zips the parts and opens the result. A failure is thrown, because the fatal assertions of the
// test library work only in functions that return void.
qo::edit::Document open_package(const PackageParts& package) {
  std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // Ids follow the position in the list, starting from rId1, so the references in a body depend on
  // the order in which the relationships are given.
  for (std::size_t i = 0; i < package.relationships.size(); ++i) {
    rels += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + kRelationshipTypes +
            package.relationships[i].first + "\" Target=\"" + package.relationships[i].second + "\"/>";
  }
  std::vector<std::pair<std::string, std::string>> files = {
      {"word/document.xml", part("w:document", "<w:body>" + package.body + "</w:body>")},
      {"word/_rels/document.xml.rels", rels + "</Relationships>"}};
  files.insert(files.end(), package.parts.begin(), package.parts.end());
  const std::string bytes = qo::test::zip_of(files);
  auto opened = qo::edit::open_document(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), {});
  if (!opened) throw std::runtime_error(opened.error().message());
  return std::move(*opened);
}

// All six categories when `stories` is absent.
qo::controls::ControlReadOptions listing(std::optional<std::vector<StoryCategory>> stories,
                                         std::uint32_t max_controls) {
  return {std::move(stories), max_controls, 67108864};
}

// Returns the message of a refusal as it stands and puts "failure: " before any other error. The
// tests compare whole texts, so a plain failure cannot pass for an expected refusal.
std::string refusal_text(const qo::edit::ExportError& error) {
  if (const auto* refusal = std::get_if<qo::structured::ExportFailure>(&error)) return refusal->message;
  return "failure: " + std::get<std::string>(error);
}

// What the session lists of each category, read one category at a time with room for all.
qo::source::ControlCensus session_counts(const qo::edit::Document& document) {
  // Starts at zero for each category and is indexed by the numeric value of the category, the same
  // layout the census result is compared in.
  qo::source::ControlCensus counts{};
  for (const StoryCategory category : kCategories) {
    // Reading a single category makes the size of the result that category's count. The budget
    // must stay above what a case holds, or the read would be refused and this would throw.
    auto read = qo::edit::read_content_controls(document, listing(std::vector{category}, 1000000), std::nullopt);
    if (!read) throw std::runtime_error(refusal_text(read.error()));
    counts[static_cast<std::size_t>(category)] = read->controls.size();
  }
  return counts;
}

// Runs the census directly, without the read around it, so that its counts can be checked by
// category. An empty result means that the census declines to count and the read must use a
// session.
std::optional<qo::source::ControlCensus> census_of(const qo::edit::Document& document) {
  return qo::source::census_listed_controls(qo::edit::export_model_copy(document),
                                            qo::source::collect_story_parts(document.entries),
                                            {qo::controls::kMaxControlDepth, qo::controls::kMaxControlChunks});
}

// Wraps one paragraph from the inside out, so `depth` is both the nesting and the number of
// controls. A depth of zero gives the bare paragraph.
std::string nested_blocks(int depth) {
  std::string inner = para(run("deep"));
  for (int i = 0; i < depth; ++i) inner = sdt(inner);
  return inner;
}

// One package and the expected decision of the census. The name is traced with each failure, as
// all cases run in one loop.
struct CensusCase {
  const char* name;
  PackageParts package;
  bool counted;  // whether the census counts it, or leaves it to the session
};

std::vector<CensusCase> census_cases() {
  // These references name rId1 and rId2, so a case that uses both must list its header
  // relationship first and its footer second.
  const std::string header_ref = "<w:headerReference w:type=\"default\" r:id=\"rId1\"/>";
  const std::string footer_ref = "<w:footerReference w:type=\"default\" r:id=\"rId2\"/>";
  const std::string note_ref = "<w:r><w:footnoteReference w:id=\"1\"/></w:r>";
  const std::string second_note_ref = "<w:r><w:footnoteReference w:id=\"2\"/></w:r>";
  const std::string comment_ref = "<w:r><w:commentReference w:id=\"0\"/></w:r>";
  const std::string ins = "<w:ins w:id=\"1\" w:author=\"A\" w:date=\"2024-01-01T00:00:00Z\">";
  // Counted and declined cases sit side by side, so that a census that declined everything, or
  // counted everything, would fail. The declined ones include controls in cells, hyperlinks,
  // insertions, fields and comments, as well as a note id or a header part used twice. In the
  // headers case the markup holds 2 controls in the body, 2 in the header, 4 in the footer and 4
  // in the notes, so a count put under the wrong category shows. Most declined cases add a plain
  // block pair, which keeps the total above the budget of one.
  return {
      {"block and inline pairs", {block_pair("one") + inline_pair("two") + block_pair("three"), {}, {}}, true},
      {"headers, footers and notes",
       {block_pair("b") + para(note_ref + second_note_ref) + "<w:sectPr>" + header_ref + footer_ref + "</w:sectPr>",
        {{"header", "header1.xml"}, {"footer", "footer1.xml"}, {"footnotes", "footnotes.xml"}},
        {{"word/header1.xml", part("w:hdr", block_pair("h"))},
         {"word/footer1.xml", part("w:ftr", inline_pair("f") + inline_pair("g"))},
         {"word/footnotes.xml", part("w:footnotes", "<w:footnote w:id=\"1\">" + block_pair("n") +
                                                        "</w:footnote><w:footnote w:id=\"2\">" + inline_pair("m") +
                                                        "</w:footnote>")}}},
       true},
      {"tables without controls beside controls", {cell_table(para(run("plain"))) + block_pair("x"), {}, {}}, true},
      {"a control in a table cell", {cell_table(block_pair("c")), {}, {}}, false},
      {"a control in an unknown block element",
       {"<w:unknownBlock>" + block_pair("raw") + "</w:unknownBlock>" + block_pair("x"), {}, {}}, false},
      {"controls in a custom XML block, which the reader sees through",
       {"<w:customXml w:element=\"e\">" + block_pair("custom") + "</w:customXml>" + block_pair("x"), {}, {}}, true},
      {"a repeated note id",
       {block_pair("b") + para(note_ref),
        {{"footnotes", "footnotes.xml"}},
        {{"word/footnotes.xml", part("w:footnotes", "<w:footnote w:id=\"1\">" + block_pair("n") +
                                                        "</w:footnote><w:footnote w:id=\"1\">" + block_pair("m") +
                                                        "</w:footnote>")}}},
       false},
      {"a control around a table row",
       {"<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid>" +
            sdt("<w:tr><w:tc>" + para(run("row")) + "</w:tc></w:tr>") + "</w:tbl>" + para("") + block_pair("x"),
        {}, {}},
       false},
      {"a control in a hyperlink",
       {para("<w:hyperlink w:anchor=\"a\">" + sdt(run("link")) + "</w:hyperlink>") + block_pair("x"), {}, {}},
       false},
      {"a control in a tracked insertion", {para(ins + sdt(run("new")) + "</w:ins>") + block_pair("x"), {}, {}},
       false},
      {"a control in a text box",
       {para("<w:r><w:pict><v:shape><v:textbox><w:txbxContent>" + block_pair("box") +
             "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>") +
            block_pair("x"),
        {}, {}},
       false},
      {"a control in a field result",
       {para("<w:fldSimple w:instr=\" PAGE \">" + sdt(run("1")) + "</w:fldSimple>") + block_pair("x"), {}, {}},
       false},
      {"a control in both branches of alternate content",
       {para("<mc:AlternateContent><mc:Choice Requires=\"w14\">" + sdt(run("c")) + "</mc:Choice><mc:Fallback>" +
             sdt(run("f")) + "</mc:Fallback></mc:AlternateContent>") +
            block_pair("x"),
        {}, {}},
       false},
      {"a control in a comment",
       {para(comment_ref) + block_pair("x"),
        {{"comments", "comments.xml"}},
        {{"word/comments.xml",
          part("w:comments", "<w:comment w:id=\"0\" w:author=\"A\">" + block_pair("c") + "</w:comment>")}}},
       false},
      {"two sections reading one header part",
       {para("<w:pPr><w:sectPr>" + header_ref + "</w:sectPr></w:pPr>") + block_pair("x") +
            "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId2\"/></w:sectPr>",
        {{"header", "header1.xml"}, {"header", "header1.xml"}},
        {{"word/header1.xml", part("w:hdr", block_pair("h"))}}},
       false},
      {"controls nested deeper than half the walk's limit", {nested_blocks(20), {}, {}}, false},
  };
}

// Wherever the census counts, it counts what the session lists, category by category. A listing
// with a budget of one is refused with the session's whole count either way, and builds no
// session where the census counts.
TEST(ReadContentControls, TheCensusCountsWhatTheSessionLists) {
  for (const CensusCase& test : census_cases()) {
    SCOPED_TRACE(test.name);
    const qo::edit::Document document = open_package(test.package);
    // The session's own listing is the reference, so no case carries a count written by hand.
    const auto counts = session_counts(document);
    const auto census = census_of(document);
    // Checked in both directions: a census that declines a case it could count is as much a
    // failure here as one that counts a case it should leave alone.
    EXPECT_EQ(census.has_value(), test.counted);
    if (census) {
      EXPECT_EQ(*census, counts);
    }
    std::uint64_t total = 0;
    for (const std::uint64_t count : counts) total += count;
    // The budget below is one control, so a case with fewer than two would not be refused and
    // would prove nothing.
    ASSERT_GT(total, 1u);
    // Filled in by the read to tell which path it took, since the error text is the same for both.
    qo::edit::ControlReadWork work;
    auto read = qo::edit::read_content_controls(document, listing(std::nullopt, 1), std::nullopt,
                                                qo::controls::kMaxControlChunks, &work);
    ASSERT_FALSE(read.has_value());
    // The text gives the whole total, not the point at which the budget ran out. On the session
    // path the walk therefore has to go on counting after the first control too many.
    EXPECT_EQ(refusal_text(read.error()),
              "the read holds " + std::to_string(total) + " content controls, more than maxControls 1");
    EXPECT_EQ(work.session, !test.counted);
  }
}

// A budget of N builds at most N whole records: none when the census refuses, one when the
// census leaves the read to the session, all of them when they fit.
TEST(ReadContentControls, ABudgetOfOneBuildsAtMostOneRecord) {
  // Both packages hold four controls in two pairs. They differ in that one pair of `walked` lies
  // in a table cell, which the census leaves to the session.
  const qo::edit::Document counted = open_package({block_pair("a") + block_pair("b"), {}, {}});
  const qo::edit::Document walked = open_package({block_pair("a") + cell_table(block_pair("b")), {}, {}});
  // One read and what it should cost. `refused` and `session` are separate because a refusal can
  // come from either path.
  struct Read {
    const qo::edit::Document* document;
    std::uint32_t max_controls;
    bool refused;
    bool session;
    std::uint64_t records;
  };
  // The third read has room for exactly four controls, so the limit itself is still allowed and
  // four records are built. With a budget of one, the census path builds none and the session path
  // builds one before it goes on counting.
  for (const Read& test : {Read{&counted, 1, true, false, 0}, Read{&walked, 1, true, true, 1},
                           Read{&counted, 4, false, true, 4}}) {
    qo::edit::ControlReadWork work;
    auto read = qo::edit::read_content_controls(*test.document, listing(std::nullopt, test.max_controls), std::nullopt,
                                                qo::controls::kMaxControlChunks, &work);
    EXPECT_EQ(!read.has_value(), test.refused);
    if (!read) {
      // The budget can be written into the text because both refused reads use a budget of one.
      EXPECT_EQ(refusal_text(read.error()), "the read holds 4 content controls, more than maxControls 1");
    }
    EXPECT_EQ(work.session, test.session);
    EXPECT_EQ(work.records, test.records);
  }
}

// A find is left to the session: the census counts controls, not matches.
TEST(ReadContentControls, AFindIsLeftToTheSession) {
  const qo::edit::Document document = open_package({block_pair("a") + block_pair("b"), {}, {}});
  qo::edit::ControlReadWork work;
  // The tag matches the inner control of each pair, so two of the four controls are hits.
  const qo::structured::ContentControlQuery query{qo::structured::TagQuery{"inner"}};
  auto read =
      qo::edit::read_content_controls(document, listing(std::nullopt, 1), query, qo::controls::kMaxControlChunks, &work);
  ASSERT_FALSE(read.has_value());
  // A census answer would have said 4 here. The count of 2 shows that the budget applies to the
  // matches.
  EXPECT_EQ(refusal_text(read.error()), "the read holds 2 content controls, more than maxControls 1");
  EXPECT_TRUE(work.session);
}

// A walk that would refuse first still refuses: the census does not count past a visit limit the
// session's walk would reach.
TEST(ReadContentControls, AWalkRefusalComesBeforeTheCount) {
  const qo::edit::Document document = open_package({block_pair("a") + block_pair("b"), {}, {}});
  // The last argument lowers the visit limit to 4 chunks. The same package and budget are refused
  // by count under the normal limit, so the changed text comes from the limit alone.
  auto read = qo::edit::read_content_controls(document, listing(std::nullopt, 1), std::nullopt, 4);
  ASSERT_FALSE(read.has_value());
  // The order of the two refusals matters to a caller: the error names the visit limit even though
  // the controls are also over budget.
  EXPECT_EQ(refusal_text(read.error()), "a content-control read visits at most 4 stream chunks");
}

}  // namespace read_content_controls_test
