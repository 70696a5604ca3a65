// Which stories a structured export of an opened package lists, in which order, with which
// parts, note ids, section uses and comment records, and the diagnostics of that choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/json/emit.h"
#include "edit/core/edit_origin.h"
#include "edit/export_structured.h"
#include "edit/export_walk/export_pass.h"
#include "edit/open_document.h"
#include "edit/read_session.h"
#include "edit/source/source_view.h"
#include "edit/source/story_parts.h"
#include "zip/zip_fixture.h"

namespace {

using namespace qo::structured;
using qo::edit::EditingDoc;

// Every part root carries these three bindings, because the helpers below write w:, w14: and r:
// prefixes without declaring them. A new prefix in any fixture has to be bound here first, or the
// XML is not namespace-well-formed.
constexpr const char* kStoriesNs =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

using Relationship = std::tuple<std::string, std::string, std::string>;  // id, type, target

// Text and attribute values are pasted in unescaped here and in the other XML helpers, so callers
// pass only strings that are already valid XML.
std::string part_xml(const std::string& root, const std::string& inner) {
  return "<" + root + " " + kStoriesNs + ">" + inner + "</" + root + ">";
}

// The short type is appended to the officeDocument base address, so "header" becomes the full
// header relationship type. Targets are relative to the word folder: "header1.xml" names the part
// stored as word/header1.xml.
std::string rels_xml(const std::vector<Relationship>& relationships) {
  std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const auto& [id, type, target] : relationships) {
    rels += "<Relationship Id=\"" + id + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
            type + "\" Target=\"" + target + "\"/>";
  }
  return rels + "</Relationships>";
}

// Paragraph properties go before the content, where WordprocessingML expects w:pPr, and the
// element is left out when they are empty. Passing a w:sectPr as properties makes this paragraph
// the last one of its section.
std::string para(const std::string& para_id, const std::string& inner, const std::string& properties = "") {
  return "<w:p w14:paraId=\"" + para_id + "\">" + (properties.empty() ? "" : "<w:pPr>" + properties + "</w:pPr>") +
         inner + "</w:p>";
}

std::string run(const std::string& text) { return "<w:r><w:t>" + text + "</w:t></w:r>"; }

// The kind is joined into the element name, so "header" gives w:headerReference. The id must match
// one passed to rels_xml, since that is how the reference reaches a part.
std::string reference(const std::string& kind, const std::string& type, const std::string& id) {
  return "<w:" + kind + "Reference w:type=\"" + type + "\" r:id=\"" + id + "\"/>";
}

// The paragraph id is the same in every header made here, so two header parts differ only in their
// text.
std::string header_part(const std::string& text) { return part_xml("w:hdr", para("00000F01", run(text))); }
std::string footer_part(const std::string& text) { return part_xml("w:ftr", para("00000F02", run(text))); }

// A package of a body (with its final w:sectPr inside `body`), its relationships and more parts.
qo::edit::Document open_package(const std::string& body, const std::vector<Relationship>& relationships,
                                 const std::vector<std::pair<std::string, std::string>>& parts) {
  // The body and its relationships are always written; any other part is found only if the caller
  // both lists a relationship to it and supplies the file in `parts`.
  std::vector<std::pair<std::string, std::string>> files = {
      {"word/document.xml", part_xml("w:document", "<w:body>" + body + "</w:body>")},
      {"word/_rels/document.xml.rels", rels_xml(relationships)}};
  files.insert(files.end(), parts.begin(), parts.end());
  const std::string bytes = qo::test::zip_of(files);
  auto opened = qo::edit::open_document(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), {});
  // Throwing here makes the test fail with the reader's own message instead of dereferencing an
  // error result.
  if (!opened) throw std::runtime_error(opened.error().message());
  return std::move(*opened);
}

// The editing document an export reads, loaded from the package, for tests that edit it first.
std::unique_ptr<EditingDoc> read_session_of(const qo::edit::Document& document) {
  // The session is built into this object in place, and the caller owns it afterwards, so one test
  // can export, edit and export again on the same state.
  auto editing = std::make_unique<EditingDoc>();
  // The view combines a copy of the parsed model with the story parts collected from the package
  // entries. It is then moved into the session and must not be used after that.
  auto view = qo::source::build_source_view(qo::edit::export_model_copy(document),
                                            qo::source::collect_story_parts(document.entries));
  if (!view) throw std::runtime_error(view.error().message);
  if (auto loaded = qo::edit::build_read_session(*editing, std::move(*view)); !loaded)
    throw std::runtime_error(loaded.error().message());
  return editing;
}

// Reads whatever the editing document holds at the time of the call, so edits made between two
// calls show up in the second. The normalized options are dereferenced directly, which means
// callers must pass options that normalization accepts.
DocxStructuredContent export_session(EditingDoc& editing, ExportOptions options) {
  return build_structured_content(editing, *normalize_export_options(std::move(options)), PassMode::Plain);
}

// Goes from the package straight to the content, with no editing document the test could change.
// Use export_session when a test has to edit first.
DocxStructuredContent export_document(const qo::edit::Document& document, ExportOptions options) {
  auto content = qo::edit::export_structured_content(qo::edit::export_model_copy(document), document.entries, options);
  if (!content) throw std::runtime_error("export failed");
  return std::move(*content);
}

// Keys keep the order of the export, so comparing the result also checks the story order.
std::vector<std::string> story_keys(const DocxStructuredContent& content) {
  std::vector<std::string> keys;
  for (const auto& story : content.stories) keys.push_back(story.story);
  return keys;
}

// The result refers into `content`, which therefore has to outlive it; a caller that passes a
// temporary must copy the story. A missing key throws, which fails the test with the key in the
// message.
const ExportStory& story_named(const DocxStructuredContent& content, const std::string& key) {
  for (const auto& story : content.stories)
    if (story.story == key) return story;
  throw std::runtime_error("no story " + key);
}

// Messages stay in diagnostic order, which lets a test compare them as a sequence.
std::vector<std::string> messages_of(const DocxStructuredContent& content, DiagnosticCode code) {
  std::vector<std::string> messages;
  for (const auto& diagnostic : content.diagnostics)
    if (diagnostic.code == code) messages.push_back(diagnostic.message);
  return messages;
}

// Compares the text alone; code, severity and anchor are not looked at.
bool has_message(const DocxStructuredContent& content, const std::string& message) {
  return std::ranges::any_of(content.diagnostics, [&](const Diagnostic& d) { return d.message == message; });
}

// Serializes one story by itself, without the surrounding content object.
std::string json_of(const ExportStory& story) {
  std::string text;
  qo::json::Sink sink = qo::json::Sink::text(text);
  {
    // The inner block ends the emitter's life before `text` is returned.
    qo::json::Emitter out(sink);
    story.serialize(out);
  }
  return text;
}

// Sections are zero-based, and the order of the pairs matters because the vectors are compared
// element by element.
std::vector<StoryUse> uses(std::initializer_list<std::pair<std::uint32_t, StoryUseVariant>> list) {
  std::vector<StoryUse> result;
  for (const auto& [section, variant] : list) result.push_back(StoryUse{section, variant});
  return result;
}

constexpr auto kDefault = StoryUseVariant::Default;
constexpr auto kFirst = StoryUseVariant::First;
constexpr auto kEven = StoryUseVariant::Even;

// Comment 3 here is the one that commented_paragraph marks, so the two ids must change together.
// The string is built at program start from kStoriesNs, which is a compile-time constant and so
// already has its value.
const std::string kCommentsPart = part_xml(
    "w:comments",
    "<w:comment w:id=\"3\" w:author=\"A\" w:date=\"2024-01-01T00:00:00Z\">" + para("00000C01", run("note")) +
        "</w:comment>");

// "abcd" with comment 3 over "bc".
std::string commented_paragraph(const std::string& para_id) {
  // The run "a" takes offset 0 and "bc" takes 1 and 2, so the commented range starts at 1 and ends
  // at 3, with the end exclusive.
  return para(para_id, run("a") + "<w:commentRangeStart w:id=\"3\"/>" + run("bc") + "<w:commentRangeEnd w:id=\"3\"/>" +
                           run("d"));
}

TEST(ExportStories, CategoriesLeftOutAreCountedInCategoryOrder) {
  // The package has one body, two footers and one comment but no header, which gives each omitted
  // category a count that can be told apart from an absent one.
  const auto document = open_package(
      commented_paragraph("1A2B3C4D") + "<w:sectPr>" + reference("footer", "default", "rId2") +
          reference("footer", "first", "rId3") + "</w:sectPr>",
      {{"rId2", "footer", "footer1.xml"}, {"rId3", "footer", "footer2.xml"}, {"rId4", "comments", "comments.xml"}},
      {{"word/footer1.xml", footer_part("f1")}, {"word/footer2.xml", footer_part("f2")},
       {"word/comments.xml", kCommentsPart}});
  // Headers are the only category selected and the package has none, so the story list is empty
  // and everything it does have counts as omitted.
  const auto content = export_document(document, {.stories = std::vector{StoryCategory::Headers}});
  EXPECT_TRUE(content.stories.empty());
  const std::vector<std::string> omitted = {
      "1 body stories are not included; select \"body\" to include them.",
      "2 footers stories are not included; select \"footers\" to include them.",
      "1 comments stories are not included; select \"comments\" to include them."};
  // Comparing the whole list also shows that categories with no stories, such as footnotes, get no
  // message.
  EXPECT_EQ(messages_of(content, DiagnosticCode::StoriesOmitted), omitted);
  for (const auto& diagnostic : content.diagnostics) {
    if (diagnostic.code != DiagnosticCode::StoriesOmitted) continue;
    EXPECT_EQ(diagnostic.severity, Severity::Info);
    // The notice concerns a whole category, so it carries no anchor.
    EXPECT_EQ(diagnostic.anchor, std::nullopt);
  }
  // Formatting is included by default, so its notice appears only in the second export below.
  EXPECT_FALSE(has_message(content, "Formatting marks are omitted from this export."));

  const auto plain =
      export_document(document, {.stories = std::vector{StoryCategory::Headers}, .include_formatting = false});
  // Calling front() on an empty vector is undefined, hence the assertion before it.
  ASSERT_FALSE(plain.diagnostics.empty());
  // The formatting notice has to come ahead of the notices about omitted stories, which this
  // export produces as well.
  EXPECT_EQ(plain.diagnostics.front(), (Diagnostic{DiagnosticCode::FormattingOmitted, Severity::Info, std::nullopt,
                                                   "Formatting marks are omitted from this export."}));
}

TEST(ExportStories, SectionsUseTheHeadersTheyDefineAndInherit) {
  // Section 0 names its default header twice; rId4 is a header no section uses.
  const std::string first_section = "<w:sectPr>" + reference("header", "default", "rId1") +
                                    reference("header", "default", "rId1") + reference("header", "first", "rId2") +
                                    "</w:sectPr>";
  // Section 1 defines only an even header, so its default and first headers must come from section
  // 0.
  const std::string second_section = "<w:sectPr>" + reference("header", "even", "rId3") + "</w:sectPr>";
  // The first two paragraphs each close a section with their own w:sectPr, and the empty one at
  // the end of the body belongs to section 2, which inherits all three variants.
  const auto document = open_package(
      para("00000001", run("one"), first_section) + para("00000002", run("two"), second_section) +
          para("00000003", run("three")) + "<w:sectPr/>",
      {{"rId1", "header", "header1.xml"}, {"rId2", "header", "header2.xml"}, {"rId3", "header", "header3.xml"},
       {"rId4", "header", "header4.xml"}},
      {{"word/header1.xml", header_part("default")}, {"word/header2.xml", header_part("first")},
       {"word/header3.xml", header_part("even")}, {"word/header4.xml", header_part("unused")}});
  const auto content = export_document(document, {.stories = std::vector{StoryCategory::Headers}});
  // The repeated reference in section 0 still gives a single use there; sections 1 and 2 add one
  // inherited use each.
  EXPECT_EQ(story_named(content, "hf:rId1").uses, uses({{0, kDefault}, {1, kDefault}, {2, kDefault}}));
  EXPECT_EQ(story_named(content, "hf:rId2").uses, uses({{0, kFirst}, {1, kFirst}, {2, kFirst}}));
  // Inheritance runs forward only: the even header first appears in section 1, so section 0 has no
  // use of it.
  EXPECT_EQ(story_named(content, "hf:rId3").uses, uses({{1, kEven}, {2, kEven}}));
  const auto& header = story_named(content, "hf:rId1");
  EXPECT_EQ(header.kind, StoryKind::Header);
  EXPECT_EQ(header.part, "word/header1.xml");
  // A header that no section refers to is still exported, with an empty list of uses.
  EXPECT_TRUE(story_named(content, "hf:rId4").uses.empty());
}

TEST(ExportStories, AHeaderPartReadTwiceIsExportedOnceUntilEdited) {
  // Two relationships point at the same header part, so the package yields two story keys, one for
  // each section, with the same content behind them.
  const auto document = open_package(
      para("00000001", run("one"), "<w:sectPr>" + reference("header", "default", "rId7") + "</w:sectPr>") +
          para("00000002", run("two")) + "<w:sectPr>" + reference("header", "default", "rId8") + "</w:sectPr>",
      {{"rId7", "header", "header1.xml"}, {"rId8", "header", "header1.xml"}},
      {{"word/header1.xml", header_part("same")}});
  const ExportOptions headers{.stories = std::vector{StoryCategory::Headers}};
  auto editing = read_session_of(document);

  const auto once = export_session(*editing, headers);
  // The first key stands for both stories.
  EXPECT_EQ(story_keys(once), std::vector<std::string>{"hf:rId7"});
  // The folded story takes over the uses of the one left out: section 0 by its own reference,
  // section 1 through rId8.
  EXPECT_EQ(once.stories.at(0).uses, uses({{0, kDefault}, {1, kDefault}}));
  // While the contents agree, the notice is only informational; once they differ, the same code is
  // reported as a warning.
  const Diagnostic same{DiagnosticCode::AmbiguousIdentity, Severity::Info, std::nullopt,
                        "Story hf:rId8 reads part word/header1.xml as story hf:rId7 does and holds the same content, "
                        "so it is exported once as hf:rId7."};
  EXPECT_NE(std::ranges::find(once.diagnostics, same), once.diagnostics.end());

  {
    // The block ends the transaction before the next export reads the document.
    auto txn = editing->doc().write(qo::edit::origin_bytes(qo::edit::EditOrigin::Local));
    // The second story has its own text in the editing document even though the export above
    // listed only hf:rId7.
    auto text = *qo::edit::story_text(txn, "hf:rId8");
    // Inserting at offset 0 changes hf:rId8 alone, so the two stories no longer match and can't be
    // folded into one.
    text.insert(txn, 0, "edited ", {});
  }
  const auto both = export_session(*editing, headers);
  EXPECT_EQ(story_keys(both), (std::vector<std::string>{"hf:rId7", "hf:rId8"}));
  // Each story gets back only the section that refers to it by its own id.
  EXPECT_EQ(both.stories.at(0).uses, uses({{0, kDefault}}));
  EXPECT_EQ(both.stories.at(1).uses, uses({{1, kDefault}}));
  const Diagnostic different{DiagnosticCode::AmbiguousIdentity, Severity::Warning, std::nullopt,
                             "Stories hf:rId7 and hf:rId8 both read part word/header1.xml but now hold different "
                             "content, so both are exported."};
  EXPECT_NE(std::ranges::find(both.diagnostics, different), both.diagnostics.end());
}

// Rulings on repeated ids: one story per note key, one story per comment id.
TEST(ExportStories, SeparatorsAndRepeatedNoteAndCommentIds) {
  // Two special notes with ids -1 and 0 sit beside the one real note, id 1, which the body refers
  // to.
  const std::string notes = part_xml(
      "w:footnotes", "<w:footnote w:type=\"separator\" w:id=\"-1\">" + para("00000A01", "<w:r><w:separator/></w:r>") +
                         "</w:footnote><w:footnote w:type=\"continuationSeparator\" w:id=\"0\">" +
                         para("00000A02", "<w:r><w:continuationSeparator/></w:r>") + "</w:footnote>" +
                         "<w:footnote w:id=\"1\">" + para("00000A03", run("note")) + "</w:footnote>");
  const auto document = open_package(
      para("00000001", run("x") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>") + "<w:sectPr/>",
      {{"rId1", "footnotes", "footnotes.xml"}}, {{"word/footnotes.xml", notes}});
  const auto content = export_document(document, {.stories = std::vector{StoryCategory::Footnotes}});
  // Stops the test here if the count is wrong, because the next checks index the first story.
  ASSERT_EQ(story_keys(content), std::vector<std::string>{"fn:1"});
  EXPECT_EQ(content.stories[0].note_id, "1");
  EXPECT_EQ(content.stories[0].part, "word/footnotes.xml");
  EXPECT_EQ(content.stories[0].kind, StoryKind::Footnote);
  // Both kinds of separator are counted together, so one of each gives 2.
  EXPECT_TRUE(has_message(content, "2 footnote separator notes are not exported."));
  // The default options select only the body, so the separators are not mentioned when footnotes
  // were not asked for.
  EXPECT_FALSE(has_message(export_document(document, {}), "2 footnote separator notes are not exported."));

  // Both notes have id 3 but different text and paragraph ids, and the two comments with id 5
  // differ in author, which shows which of them was kept.
  const std::string repeated_notes = part_xml(
      "w:footnotes", "<w:footnote w:id=\"3\">" + para("00000A04", run("first")) + "</w:footnote><w:footnote w:id=\"3\">" +
                         para("00000A05", run("second")) + "</w:footnote>");
  const std::string repeated_comments = part_xml(
      "w:comments", "<w:comment w:id=\"5\" w:author=\"A\">" + para("00000C02", run("one")) +
                        "</w:comment><w:comment w:id=\"5\" w:author=\"B\">" + para("00000C03", run("two")) +
                        "</w:comment>");
  const auto repeated = open_package(
      para("00000001", run("x") + "<w:r><w:footnoteReference w:id=\"3\"/></w:r>") + "<w:sectPr/>",
      {{"rId1", "footnotes", "footnotes.xml"}, {"rId2", "comments", "comments.xml"}},
      {{"word/footnotes.xml", repeated_notes}, {"word/comments.xml", repeated_comments}});
  const auto once = export_document(
      repeated, {.stories = std::vector{StoryCategory::Footnotes, StoryCategory::Comments}});
  EXPECT_EQ(story_keys(once), (std::vector<std::string>{"fn:3", "comment:5"}));
  EXPECT_EQ(story_named(once, "comment:5").comment->author, "B");  // the later comment of the id
  // Dropping a repeated id must not be reported as unreadable content. With no messages of this
  // code the loop does nothing and the check holds.
  for (const auto& message : messages_of(once, DiagnosticCode::UnsupportedContent))
    EXPECT_EQ(message.find("could not be read"), std::string::npos) << message;
}

TEST(ExportStories, ACommentStoryCarriesItsRecordAndRange) {
  const auto document = open_package(commented_paragraph("1A2B3C4D") + "<w:sectPr/>",
                                     {{"rId4", "comments", "comments.xml"}}, {{"word/comments.xml", kCommentsPart}});
  const ExportOptions options{.stories = std::vector{StoryCategory::Body, StoryCategory::Comments}};
  auto editing = read_session_of(document);
  const auto content = export_session(*editing, options);
  ASSERT_EQ(story_keys(content), (std::vector<std::string>{"body", "comment:3"}));
  // A copy, because its blocks are cleared below while `content` is const.
  ExportStory comment = content.stories[1];
  ASSERT_FALSE(comment.blocks.empty());
  // Blocks of a comment are anchored to their source part, not to a paragraph of the editing
  // document. The null check comes before the pointer is used.
  const auto* source = std::get_if<SourcePartAnchor>(&comment.blocks[0].anchor.place);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->part, "word/comments.xml");
  // Clearing the blocks limits the JSON comparison to the story's own fields and its comment
  // record.
  comment.blocks.clear();
  // The offsets 1 and 3 are those of "bc" in "abcd", and the paragraph id is the one given to
  // commented_paragraph.
  EXPECT_EQ(json_of(comment),
            R"({"story":"comment:3","kind":"comment","part":"word/comments.xml","noteId":null,"comment":{"id":"3",)"
            R"("author":"A","date":"2024-01-01T00:00:00Z","parentId":null,"resolved":false,"anchors":[{"kind":"range",)"
            R"("story":"body","start":{"paraId":"1A2B3C4D","offset":1},"end":{"paraId":"1A2B3C4D","offset":3},)"
            R"("view":"accepted"}]},"uses":[],"blocks":[]})");

  auto original = options;
  original.revision_view = RevisionView::Original;
  const auto original_content = export_session(*editing, original);
  // This refers into `original_content`, which is why that export is kept in a named variable. A
  // missing anchor or one that is not a text range throws and fails the test.
  const auto& range = std::get<TextRange>(story_named(original_content, "comment:3").comment->anchors.at(0).place);
  EXPECT_EQ(range.view, RangeView::Original);

  {
    auto txn = editing->doc().write(qo::edit::origin_bytes(qo::edit::EditOrigin::Local));
    // Comment records live in a root map keyed by the comment id as text, separate from the story
    // text.
    auto comments = *txn.root_map("comments");
    auto record = std::get<qo::crdt::MapRef>(*comments.get(txn, "3"));
    // Only the author changes, so the date checked below shows that the rest of the record is
    // kept.
    record.set(txn, "author", qo::crdt::Any::text("B"));
  }
  // `auto` without a reference copies the story out before the temporary export is destroyed at
  // the end of the statement.
  const auto edited = story_named(export_session(*editing, options), "comment:3");
  EXPECT_EQ(edited.comment->author, "B");
  EXPECT_EQ(edited.comment->date, "2024-01-01T00:00:00Z");
  EXPECT_FALSE(edited.blocks.empty());  // the body still comes from the package

  // Removing the comment from the editing document removes its story.
  {
    auto txn = editing->doc().write(qo::edit::origin_bytes(qo::edit::EditOrigin::Local));
    // Only the map entry is removed; the package still has its comments part, so the export has to
    // take the list of comments from the editing document.
    txn.root_map("comments")->remove(txn, "3");
  }
  EXPECT_EQ(story_keys(export_session(*editing, options)), std::vector<std::string>{"body"});
}

}  // namespace
