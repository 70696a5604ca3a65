// Paragraph content: tracked wrappers, range marks, bookmark positions, inline controls,
// hyperlinks with their screened targets, and wrappers that read as their content.
#include <gtest/gtest.h>

#include "reader/body_reading.h"
#include "package/reader/content/inline_readers.h"
#include "package/reader/content/paragraph_content_reader.h"

namespace {

using namespace qo::reader::testing;
namespace model = qo::model;

// A failed read is recorded and an empty paragraph returned, because the gtest ASSERT macros
// cannot be used in a function that returns a value. Relationships have to be in the reading
// before this call.
model::Paragraph read_paragraph_xml(BodyReading& reading, const std::string& inner) {
  auto blocks = reading.blocks("<w:body>" + para(inner) + "</w:body>");
  EXPECT_TRUE(blocks) << blocks.error().message();
  return blocks ? paragraph_at(*blocks, 0) : model::Paragraph{};
}

// The fresh reading has no relationships of its own, so this form suits content that does not
// refer to any by r:id.
model::Paragraph read_paragraph_xml(const std::string& inner) {
  BodyReading reading;
  return read_paragraph_xml(reading, inner);
}

// Gives nullopt for an item that is not a mark as well as for a mark without a position, so
// comparing the result with a number fails in both cases.
std::optional<double> mark_offset(const model::ParagraphContent& item) {
  if (const auto* node = std::get_if<model::InlineNode>(&item)) {
    if (const auto* start = node->get_if<model::BookmarkStart>()) {
      return start->position ? start->position->offset : std::nullopt;
    }
    if (const auto* end = node->get_if<model::BookmarkEnd>()) {
      return end->position ? end->position->offset : std::nullopt;
    }
  }
  if (const auto* range = std::get_if<model::CommentRange>(&item)) return range->offset;
  return std::nullopt;
}

TEST(ParagraphContent, MarksCountVisibleUtf16Units) {
  // The marks are items 1, 3, 6 and 8. "ab" puts the first at 2; the tab and "c" add 1 each,
  // giving 4; the astral character takes two UTF-16 units, giving 6, and the break adds nothing;
  // the deleted "xy" brings the last to 8.
  const model::Paragraph paragraph = read_paragraph_xml(
      text_run("ab") + "<w:bookmarkStart w:id=\"1\" w:name=\"b\"/><w:r><w:tab/><w:t>c</w:t></w:r>"
      "<w:bookmarkEnd w:id=\"1\"/>" +
      text_run("\xF0\x9F\x98\x80") + "<w:r><w:br/></w:r><w:commentRangeStart w:id=\"4\"/>" +
      "<w:del w:id=\"1\"><w:r><w:delText>xy</w:delText></w:r></w:del><w:commentRangeEnd w:id=\"4\"/>");
  ASSERT_EQ(paragraph.content.size(), 9u);
  EXPECT_EQ(mark_offset(paragraph.content[1]), 2);
  EXPECT_EQ(mark_offset(paragraph.content[3]), 4);
  EXPECT_EQ(mark_offset(paragraph.content[6]), 6) << "an astral character counts 2, a break 0";
  EXPECT_EQ(mark_offset(paragraph.content[8]), 8) << "deleted runs count";
}

TEST(ParagraphContent, TrackedWrappersKeepRunsAndLinks) {
  const model::Paragraph paragraph = read_paragraph_xml(
      "<w:del w:id=\"7\" w:author=\" Ann \" w:date=\" \"><w:r><w:delText>old</w:delText></w:r>"
      "<w:bookmarkStart w:id=\"1\"/><w:ins><w:r><w:t>lost</w:t></w:r></w:ins></w:del>"
      "<w:ins w:id=\"-2\"><w:r><w:delText>hidden</w:delText></w:r></w:ins>"
      "<w:moveFromRangeStart w:id=\"3\"/><w:moveFromRangeEnd w:id=\"3\"/>");
  ASSERT_EQ(paragraph.content.size(), 4u);
  const auto& deletion = std::get<model::TrackedInline>(paragraph.content[0]);
  EXPECT_EQ(deletion.type, "deletion");
  EXPECT_EQ(deletion.info->id, 7);
  // The blanks around the name are trimmed, and a date made of blanks only reads as absent.
  EXPECT_EQ(deletion.info->author, "Ann");
  EXPECT_FALSE(deletion.info->date);
  // The bookmark and the insertion nested in the deletion are dropped; only the run stays.
  ASSERT_EQ(deletion.content.size(), 1u);
  EXPECT_EQ(run_text(*deletion.content[0].get_if<model::Run>()), "old");
  const auto& insertion = std::get<model::TrackedInline>(paragraph.content[1]);
  EXPECT_EQ(insertion.info->id, 0) << "negative ids read as 0";
  // Deleted text inside an insertion is not shown, but the run that held it remains, with no text.
  EXPECT_EQ(run_text(*insertion.content[0].get_if<model::Run>()), "");
  // A range start without a name reads as an empty name.
  EXPECT_EQ(std::get<model::RangeStart>(paragraph.content[2]).name, "");
  EXPECT_EQ(std::get<model::RangeEnd>(paragraph.content[3]).type, "moveFromRangeEnd");
}

TEST(ParagraphContent, TrackedWrappersKeepTheVisibleTextOfFieldsAndControls) {
  const model::Paragraph paragraph = read_paragraph_xml(
      "<w:del w:id=\"1\">" + field_char("begin") +
      "<w:r><w:delInstrText> HYPERLINK \"https://a.example/\" </w:delInstrText></w:r>" +
      field_char("separate") + "<w:r><w:delText>site</w:delText></w:r>" + field_char("end") +
      "<w:fldSimple w:instr=\" PAGE \"><w:r><w:delText>7</w:delText></w:r></w:fldSimple></w:del>"
      "<w:ins w:id=\"2\"><w:sdt><w:sdtContent>" + text_run("in control") + "</w:sdtContent></w:sdt></w:ins>");
  ASSERT_EQ(paragraph.content.size(), 2u);
  // The first deletion holds a complex field with the result "site" and a simple field with the
  // result "7". The field instructions are not part of the text. The second wrapper yields the
  // text inside its content control.
  const std::string expected[] = {"site7", "in control"};
  for (std::size_t i = 0; i < 2; ++i) {
    std::string text;
    for (const model::InlineNode& node : std::get<model::TrackedInline>(paragraph.content[i]).content) {
      // The unchecked access requires every node to be a run: neither the HYPERLINK field nor the
      // control may come back as a node of its own here.
      text += run_text(*node.get_if<model::Run>());
    }
    EXPECT_EQ(text, expected[i]);
  }
}

TEST(ParagraphContent, WrappersAndInlineControls) {
  const model::Paragraph bare = read_paragraph_xml(text_run("a") + text_run("b"));
  // Each string wraps the run "a" in something that should vanish. In the last one the Choice
  // holds an empty run and the Fallback the real one, so the result shows which branch was read.
  const std::string wrapped_a[] = {
      "<w:customXml><w:smartTag><w:smartTagPr/>" + text_run("a") + "</w:smartTag></w:customXml>",
      "<w:bdo w:val=\"rtl\">" + text_run("a") + "</w:bdo>",
      "<w:dir w:val=\"rtl\"><w:dir w:val=\"ltr\">" + text_run("a") + "</w:dir></w:dir>",
      "<mc:AlternateContent><mc:Choice Requires=\"w16se\"><w:r/></mc:Choice><mc:Fallback>" +
          text_run("a") + "</mc:Fallback></mc:AlternateContent>",
  };
  for (const std::string& wrapped : wrapped_a) {
    // Comparing the whole content with the unwrapped paragraph shows that a wrapper leaves no item
    // or mark behind.
    EXPECT_EQ(read_paragraph_xml(wrapped + text_run("b")).content, bare.content) << wrapped;
  }

  const model::Paragraph controls = read_paragraph_xml(
      "<w:sdt><w:sdtPr/></w:sdt><w:sdt><w:sdtPr><w:alias w:val=\"n\"/></w:sdtPr><w:sdtContent>"
      "<w:bookmarkStart w:id=\"1\"/>" + text_run("x") + "</w:sdtContent></w:sdt>");
  // The first control has no w:sdtContent and yields nothing, so only the second is counted.
  ASSERT_EQ(controls.content.size(), 1u);
  const auto* control = node_at(controls, 0).get_if<model::InlineSdt>();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->properties.alias, "n");
  ASSERT_EQ(control->content.size(), 1u) << "the bookmark inside the control is dropped";
}

TEST(ParagraphContent, LinkTargetsAreScreened) {
  const struct {
    const char* target;
    std::optional<std::string> href;
  } cases[] = {
      {"https://example.com/a", "https://example.com/a"},
      {" HTTP://x", " HTTP://x"},
      {"file:///etc/passwd", std::nullopt},
      {"FILE:x", std::nullopt},
      {"  data:text/html,x", std::nullopt},
      {"jav\tascript:x", std::nullopt},
      {"dir/a:b", "dir/a:b"},
      {"#frag", "#frag"},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    BodyReading reading;
    reading.relationships.insert({"rId1", "hyperlink", c.target, std::nullopt});
    const model::Paragraph paragraph = read_paragraph_xml(
        reading, "<w:hyperlink r:id=\"rId1\">" + text_run("t") + "</w:hyperlink>");
    const auto* link = node_at(paragraph, 0).get_if<model::Hyperlink>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->href, c.href) << c.target;
    // The relationship id is kept even when its target is refused and the link has no href.
    EXPECT_EQ(link->r_id, "rId1");
  }
}

TEST(ParagraphContent, LinkAnchorsAndChildren) {
  BodyReading reading;
  reading.relationships.insert({"rId1", "hyperlink", "file:x", std::nullopt});
  const model::Paragraph paragraph = read_paragraph_xml(
      reading, "<w:hyperlink w:anchor=\"" + std::string(1500, 'a') + "\" w:history=\"off\">" +
                   text_run("t") + "</w:hyperlink><w:hyperlink r:id=\"rId1\" w:anchor=\"x\" "
                   "w:history=\"1\">" + text_run("u") + "<w:bookmarkStart w:id=\"2\"/><w:ins/>"
                   "</w:hyperlink>");
  const auto* first = node_at(paragraph, 0).get_if<model::Hyperlink>();
  // The 1500 characters are cut to 1024, and the href is made from the shortened anchor with "#"
  // in front.
  EXPECT_EQ(first->anchor->size(), 1024u);
  EXPECT_EQ(first->href, "#" + std::string(1024, 'a'));
  EXPECT_FALSE(first->history);
  // This list is absent when a link holds only runs. The second link also holds a bookmark and has
  // the list.
  EXPECT_FALSE(first->structured_children);
  const auto* second = node_at(paragraph, 1).get_if<model::Hyperlink>();
  // The relationship's target file:x is refused, so the href falls back to the anchor.
  EXPECT_EQ(second->href, "#x");
  EXPECT_EQ(second->history, true);
  // The run and the bookmark; the empty w:ins does not count as a child.
  EXPECT_EQ(second->children.size(), 2u);
  ASSERT_TRUE(second->structured_children);
  EXPECT_EQ(second->structured_children->size(), 2u);
  const auto* start = second->children[1].get_if<model::BookmarkStart>();
  ASSERT_NE(start, nullptr);
  EXPECT_FALSE(start->position) << "marks inside links get no position";
}

TEST(ParagraphContent, NestedLinksReadAsPartOfTheOuterLink) {
  const model::Paragraph paragraph = read_paragraph_xml(
      "<w:hyperlink w:anchor=\"toc\">" + text_run("Intro\t") +
      "<w:hyperlink w:anchor=\"inner\"><w:smartTag>" + text_run("1") + "</w:smartTag></w:hyperlink>" +
      text_run("2") + "</w:hyperlink>");
  // The inner link makes no item of its own. Its run, also wrapped in a smart tag, joins the outer
  // link's children, and the anchor "inner" is lost.
  ASSERT_EQ(paragraph.content.size(), 1u);
  const auto* link = node_at(paragraph, 0).get_if<model::Hyperlink>();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->anchor, "toc");
  std::string text;
  for (const model::InlineNode& child : link->children) text += run_text(*child.get_if<model::Run>());
  EXPECT_EQ(text, "Intro\t12");
  EXPECT_FALSE(link->structured_children);
}

TEST(ParagraphContent, LinksInADeletionReadTheirDeletedText) {
  const model::Paragraph paragraph = read_paragraph_xml(
      "<w:del w:id=\"1\"><w:hyperlink w:anchor=\"a\"><w:r><w:delText>gone</w:delText></w:r>"
      "</w:hyperlink></w:del><w:ins w:id=\"2\"><w:hyperlink w:anchor=\"a\"><w:r><w:delText>x</w:delText>"
      "<w:t>new</w:t></w:r></w:hyperlink></w:ins>");
  ASSERT_EQ(paragraph.content.size(), 2u);
  // Deleted text is read in the link under the deletion. Under the insertion the "x" is left out
  // and only the ordinary text "new" remains.
  const std::string expected[] = {"gone", "new"};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& tracked = std::get<model::TrackedInline>(paragraph.content[i]);
    ASSERT_EQ(tracked.content.size(), 1u);
    const auto* link = tracked.content[0].get_if<model::Hyperlink>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(run_text(*link->children.at(0).get_if<model::Run>()), expected[i]);
  }
}

TEST(ParagraphContent, TrackedChangesSplitTheLinkTheyStandIn) {
  const model::Paragraph paragraph = read_paragraph_xml(
      "<w:hyperlink w:anchor=\"x\">" + text_run("a") + "<w:ins w:id=\"1\">" + text_run("b") +
      "<w:del w:id=\"9\">" + text_run("lost") + "</w:del></w:ins><w:del w:id=\"2\"><w:r><w:delText>c</w:delText>"
      "</w:r></w:del>" + text_run("d") + "</w:hyperlink><w:hyperlink><w:ins w:id=\"3\"/></w:hyperlink>");
  const struct {
    std::optional<std::string> change;
    std::string text;
  } expected[] = {{std::nullopt, "a"}, {"insertion", "b"}, {"deletion", "c"}, {std::nullopt, "d"}, {"insertion", ""}};
  ASSERT_EQ(paragraph.content.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const model::InlineNode* node = std::get_if<model::InlineNode>(&paragraph.content[i]);
    const auto* tracked = std::get_if<model::TrackedInline>(&paragraph.content[i]);
    EXPECT_EQ(tracked ? std::optional(tracked->type) : std::nullopt, expected[i].change) << i;
    // In a tracked piece the link stands inside the change and not around it, so the link is taken
    // from the wrapper's first node.
    if (tracked) node = &tracked->content.at(0);
    const auto* link = node->get_if<model::Hyperlink>();
    ASSERT_NE(link, nullptr) << i;
    // Each of the four pieces of the first link repeats its anchor; the second link never had one.
    EXPECT_EQ(link->anchor, i < 4 ? std::optional<std::string>("x") : std::nullopt);
    std::string text;
    for (const model::InlineNode& child : link->children) text += run_text(*child.get_if<model::Run>());
    EXPECT_EQ(text, expected[i].text) << i;
  }
}

TEST(ParagraphContent, NestingContainersHitTheDepthLimit) {
  qo::package::ParseLimits limits;
  limits.nestingDepth = 4;
  // Levels alternate between content controls and links. With five levels neither kind goes beyond
  // three, so the limit of 4 is hit only if both kinds share one count.
  auto nested = [](int levels) {
    std::string inner = text_run("x");
    for (int i = 0; i < levels; ++i) {
      inner = (i % 2 ? "<w:hyperlink>" : "<w:sdt><w:sdtContent>") + inner +
              (i % 2 ? "</w:hyperlink>" : "</w:sdtContent></w:sdt>");
    }
    return "<w:body>" + para(inner) + "</w:body>";
  };
  BodyReading ok(limits);
  // Four levels equal the limit and pass; the fifth is the first to fail.
  EXPECT_EQ(ok.error(nested(4)), "read");
  BodyReading deep(limits);
  EXPECT_EQ(deep.error(nested(5)), "resource limit nestingDepth exceeded in word/document.xml");
}

TEST(ParagraphContent, RenamesDeletedTextAtAnyDepth) {
  Fragment run("<w:r><w:delText a=\"1\">x</w:delText><delInstrText/><w:o><w:delText/></w:o></w:r>");
  // The renaming returns an element of its own and goes down into children such as w:o. The prefix
  // stays as found, so delInstrText without one becomes plain instrText, and attributes are kept.
  const qo::xml::XmlElement renamed = qo::reader::rename_deleted_text(run.root());
  EXPECT_EQ(renamed.children[0].as_element()->name, "w:t");
  EXPECT_EQ(renamed.children[0].as_element()->attributes[0].name, "a");
  EXPECT_EQ(renamed.children[1].as_element()->name, "instrText");
  EXPECT_EQ(renamed.children[2].as_element()->children[0].as_element()->name, "w:t");
}

}  // namespace
