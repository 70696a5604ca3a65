/*
 * Checks the markup written for a paragraph and for the inline nodes in it: start tag attributes,
 * tracked wrappers, comment marks, fields, links, bookmarks, equations and content controls. Each
 * test builds its model by hand and passes it to written or inline_written. Both make a new
 * context for the call and return either the markup or the message of a failed write, so the same
 * comparison serves success and failure. Several tests go on changing one model between checks, so
 * the order of their steps matters.
 */
#include "package/writer/serialize/paragraph_writer.h"

#include <gtest/gtest.h>

#include "model/field.h"
#include "model/hyperlink.h"
#include "model/inline_sdt.h"
#include "model/math_equation.h"
#include "model/raw_inline_xml.h"
#include "package/writer/serialize/inline_writer.h"
#include "writer/serialize/serializer_fixtures.h"

namespace qo::writer {
namespace {

namespace rc = model::run_content;
using model::InlineNode;
using model::Paragraph;
using testing::make_context;
using testing::node;
using testing::text_or_error;
using testing::text_run;

// The namespace that w14:paraId belongs to. The expected texts need it where the paragraph has to
// declare a prefix for it.
constexpr std::string_view kW14 = "http://schemas.microsoft.com/office/word/2010/wordml";

// A new context for each call keeps ids or state from one paragraph out of the next.
std::string written(const Paragraph& p) {
  auto context = make_context();
  return text_or_error(write_paragraph(p, context));
}

std::string inline_written(const InlineNode& n) {
  auto context = make_context();
  return text_or_error(write_inline_node(n, context));
}

// This run has no style, while a reference run added by the writer has the CommentReference style.
// The tests tell the two apart by that.
model::Run reference_run(double id) {
  model::Run run;
  run.content.push_back(rc::CommentReference{id});
  return run;
}

TEST(ParagraphWriter, IdentityAndKeptAttributes) {
  struct Case {
    const char* name;
    std::optional<std::string> para_id;
    std::vector<model::RawAttribute> attributes;
    std::string expected;
  };
  const std::string w14(kW14);
  // The id normally uses the w14 prefix. If a kept attribute binds w14 to something else, a kept
  // prefix bound to the right namespace is used, found even with blanks around its value. Failing
  // that, a new one is declared: w14p0, or w14p1 when a kept name such as w14p0:x already uses the
  // first. Kept w:paraId and w14:paraId are dropped beside an id written as w14:paraId, but a
  // w14:paraId stays when w14 means another namespace. An empty id counts as none.
  const Case cases[] = {
      {"nothing", std::nullopt, {}, "<w:p></w:p>"},
      {"standard prefix", "1A2B3C4D", {}, R"(<w:p w14:paraId="1A2B3C4D"></w:p>)"},
      {"empty id is absent", "", {{"w14:paraId", "X"}}, R"(<w:p w14:paraId="X"></w:p>)"},
      {"w14 bound elsewhere", "1A2B3C4D", {{"xmlns:w14", "urn:x"}},
       R"(<w:p xmlns:w14p0=")" + w14 + R"(" w14p0:paraId="1A2B3C4D" xmlns:w14="urn:x"></w:p>)"},
      {"w14p0 taken", "1A2B3C4D", {{"xmlns:w14", "urn:x"}, {"w14p0:x", "1"}},
       R"(<w:p xmlns:w14p1=")" + w14 + R"(" w14p1:paraId="1A2B3C4D" xmlns:w14="urn:x" w14p0:x="1"></w:p>)"},
      {"kept binding of the w14 namespace", "1A2B3C4D", {{"xmlns:w14", "urn:x"}, {"xmlns:q", " " + w14 + " "}},
       R"(<w:p q:paraId="1A2B3C4D" xmlns:w14="urn:x" xmlns:q=" )" + w14 + R"( "></w:p>)"},
      {"id attributes filtered under the standard prefix", "00000001",
       {{"w:paraId", "2"}, {"w14:paraId", "3"}, {"w14:textId", "4"}}, R"(<w:p w14:paraId="00000001" w14:textId="4"></w:p>)"},
      {"w14:paraId kept under another prefix", "00000001", {{"xmlns:w14", "urn:x"}, {"w14:paraId", "3"}},
       R"(<w:p xmlns:w14p0=")" + w14 + R"(" w14p0:paraId="00000001" xmlns:w14="urn:x" w14:paraId="3"></w:p>)"},
      {"unusable names dropped", std::nullopt, {{"a b", "1"}, {"\xC3\xA9", "2"}, {"", "3"}, {"x:y-1._z", "4"}},
       R"(<w:p x:y-1._z="4"></w:p>)"},
      {"repeated names dropped", std::nullopt, {{"w:rsidR", "1"}, {"w:rsidR", "2"}}, R"(<w:p w:rsidR="1"></w:p>)"},
  };
  for (const Case& c : cases) {
    Paragraph p;
    p.para_id = c.para_id;
    // Kept attributes are filtered by name: one with a space, a non-ASCII letter or no characters
    // is dropped. Of two w:rsidR the first value stays, since XML forbids repeating an attribute
    // in a tag.
    p.extra_attributes = c.attributes;
    EXPECT_EQ(written(p), c.expected) << c.name;
  }
  Paragraph source_name;
  source_name.para_id = "00000002";
  // The kept attribute named here holds the same id, so it is left out and the id appears once, as
  // w14:paraId.
  source_name.para_id_attribute = "x:paraId";
  source_name.extra_attributes = {{"x:paraId", "00000002"}};
  EXPECT_EQ(written(source_name), R"(<w:p w14:paraId="00000002"></w:p>)");
}

model::Owned<model::TrackedChangeInfo> writer_change_info(double id, std::string author,
                                                   std::optional<std::string> date) {
  return model::Owned<model::TrackedChangeInfo>(model::TrackedChangeInfo{id, std::move(author), std::move(date)});
}

TEST(ParagraphWriter, TrackedWrappersAndRanges) {
  Paragraph p;
  // The id 3.5 becomes 0, and an author of blanks becomes "Unknown". A date of blanks is left out
  // here, unlike on a paragraph mark.
  model::TrackedInline deletion{"deletion", writer_change_info(3.5, "   ", "  "), {}};
  deletion.content.push_back(node(text_run(" gone")));
  model::Run instruction;
  // Inside a deletion the element names change: text goes into w:delText and an instruction into
  // w:delInstrText.
  instruction.content.push_back(rc::InstrText{"PAGE"});
  deletion.content.push_back(node(instruction));
  model::Run picture = text_run("kept");
  picture.content.push_back(rc::Drawing{model::Owned<model::Image>(model::image_from_relationship("rId5"))});
  // Text moved away keeps the plain w:t, although it is also leaving its place.
  model::TrackedInline moved{"moveFrom", writer_change_info(-1, "A", "2024-01-01T00:00:00Z"), {}};
  moved.content.push_back(node(picture));
  model::TrackedInline insertion{"insertion", writer_change_info(7, "B", std::nullopt), {}};
  insertion.content.push_back(node(text_run("new")));
  insertion.content.push_back(InlineNode(model::BookmarkEnd{1, {}}));  // not written inside a wrapper
  // A wrapper of an unknown type is skipped along with its content, so "lost" does not show up
  // between the insertion and the move.
  model::TrackedInline unknown{"format", writer_change_info(1, "C", std::nullopt), {}};
  unknown.content.push_back(node(text_run("lost")));
  // An empty moveTo is still written as a pair of tags. Range marks of the type "other" are passed
  // over without an error.
  p.content = {deletion, moved, insertion, unknown, model::TrackedInline{"moveTo", writer_change_info(1, "D", {}), {}},
               model::RangeStart{"moveToRangeStart", 4, " n "}, model::RangeStart{"other", 1, "x"},
               model::RangeEnd{"moveFromRangeEnd", 4}, model::RangeEnd{"other", 2}};
  const std::string text = written(p);
  // Only the head and the tail are compared, so the drawing's own markup need not be spelled out
  // here.
  EXPECT_TRUE(text.starts_with(
      R"(<w:p><w:del w:id="0" w:author="Unknown"><w:r><w:delText xml:space="preserve"> gone</w:delText></w:r>)"
      R"(<w:r><w:delInstrText>PAGE</w:delInstrText></w:r></w:del><w:moveFrom w:id="0" w:author="A" w:date="2024-01-01T00:00:00Z"><w:r><w:t>kept</w:t><w:drawing>)"))
      << text;
  EXPECT_TRUE(text.ends_with(
      R"(</w:moveFrom><w:ins w:id="7" w:author="B"><w:r><w:t>new</w:t></w:r></w:ins>)"
      R"(<w:moveTo w:id="1" w:author="D"></w:moveTo><w:moveToRangeStart w:id="4" w:name=" n "/>)"
      R"(<w:moveFromRangeEnd w:id="4"/></w:p>)"))
      << text;
}

TEST(ParagraphWriter, CommentReferenceRule) {
  // The run the writer adds when a comment's range ends and the paragraph has no reference to it.
  const std::string added =
      R"(<w:r><w:rPr><w:rStyle w:val="CommentReference"/></w:rPr><w:commentReference w:id="5"/></w:r>)";
  Paragraph lone;
  // The range ends twice, but the reference follows only the first end mark, so the comment is
  // referenced once.
  lone.content = {model::CommentRange{"commentRangeStart", 5, {}}, model::CommentRange{"commentRangeEnd", 5, {}},
                  model::CommentRange{"commentRangeEnd", 5, {}}};
  EXPECT_EQ(written(lone), R"(<w:p><w:commentRangeStart w:id="5"/><w:commentRangeEnd w:id="5"/>)" + added +
                               R"(<w:commentRangeEnd w:id="5"/></w:p>)");

  Paragraph referenced;
  // The reference comes after the end mark and still counts, so the writer must know of it before
  // it reaches the mark.
  referenced.content = {model::CommentRange{"commentRangeEnd", 5, {}}, node(reference_run(5))};
  EXPECT_EQ(written(referenced),
            R"(<w:p><w:commentRangeEnd w:id="5"/><w:r><w:commentReference w:id="5"/></w:r></w:p>)");

  // References inside a tracked wrapper and inside a link's full content count.
  model::TrackedInline tracked{"insertion", writer_change_info(1, "A", {}), {node(reference_run(6))}};
  model::Hyperlink link;
  link.anchor = "a";
  model::SimpleField field;
  field.content.push_back(reference_run(7));
  // The reference to comment 7 lies two levels down, in a simple field inside the link.
  link.structured_children = std::vector<InlineNode>{InlineNode(model::Shared<model::SimpleField>::make(field))};
  Paragraph nested;
  nested.content = {tracked, InlineNode(model::Owned<model::Hyperlink>(link)),
                    model::CommentRange{"commentRangeEnd", 6, {}}, model::CommentRange{"commentRangeEnd", 7, {}},
                    model::CommentRange{"commentRange", 8, {}}};
  const std::string text = written(nested);
  // The capital C matches only the style name of an added run; the references already there are
  // spelled w:commentReference.
  EXPECT_EQ(text.find("CommentReference"), std::string::npos) << text;
  EXPECT_NE(text.find(R"(<w:hyperlink w:anchor="a"><w:fldSimple w:instr="">)"), std::string::npos) << text;
}

TEST(InlineWriter, Fields) {
  // The field has no result, but the separate mark is still written. The lock and dirty flags
  // appear on the begin mark alone.
  model::ComplexField page;
  page.instruction = " PAGE ";
  page.fld_lock = true;
  page.dirty = true;
  EXPECT_EQ(inline_written(InlineNode(model::Shared<model::ComplexField>::make(page))),
            R"(<w:r><w:fldChar w:fldCharType="begin" w:fldLock="true" w:dirty="true"/></w:r>)"
            R"(<w:r><w:instrText xml:space="preserve"> PAGE </w:instrText></w:r>)"
            R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)");

  // The field's own formatting serves every generated run when the first result run has none;
  // a structured result's inline nodes are written even when it runs on over later paragraphs.
  model::ComplexField formatted;
  formatted.instruction = "A B";
  formatted.formatting = model::TextFormatting{};
  formatted.formatting->bold = true;
  // The structured node "s" is written in place of the run "r". The empty block list stands for a
  // result that runs on.
  formatted.field_result = {text_run("r")};
  formatted.structured_result = model::StructuredFieldContent{std::vector<InlineNode>{node(text_run("s"))},
                                                              std::vector<model::BlockContent>{}};
  EXPECT_EQ(inline_written(InlineNode(model::Shared<model::ComplexField>::make(formatted))),
            R"(<w:r><w:rPr><w:b/></w:rPr><w:fldChar w:fldCharType="begin"/></w:r>)"
            R"(<w:r><w:rPr><w:b/></w:rPr><w:instrText>A B</w:instrText></w:r>)"
            R"(<w:r><w:rPr><w:b/></w:rPr><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>s</w:t></w:r>)"
            R"(<w:r><w:rPr><w:b/></w:rPr><w:fldChar w:fldCharType="end"/></w:r>)");
  // Without inline nodes the writer falls back to the plain result runs, so "r" appears.
  formatted.structured_result->inline_nodes.reset();
  EXPECT_NE(inline_written(InlineNode(model::Shared<model::ComplexField>::make(formatted))).find("<w:t>r</w:t>"),
            std::string::npos);
  formatted.structured_result->blocks.reset();
  formatted.structured_result->inline_nodes = std::vector<InlineNode>{node(text_run("s"))};
  // The first result run now has formatting of its own, and the generated marks take its italic in
  // place of the field's bold.
  formatted.field_result.front().formatting.emplace().italic = true;
  // Stored code runs replace the generated instruction run and are written as they are, here with
  // w:t and without the marks' italic.
  formatted.field_code = {text_run("CODE")};
  EXPECT_EQ(inline_written(InlineNode(model::Shared<model::ComplexField>::make(formatted))),
            R"(<w:r><w:rPr><w:i/></w:rPr><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:t>CODE</w:t></w:r>)"
            R"(<w:r><w:rPr><w:i/></w:rPr><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>s</w:t></w:r>)"
            R"(<w:r><w:rPr><w:i/></w:rPr><w:fldChar w:fldCharType="end"/></w:r>)");

  model::SimpleField simple;
  // The line break must be written as &#10;, since a bare one in an attribute value would be read
  // back as a space. The lock set to false is left out.
  simple.instruction = "a\"b\n";
  simple.dirty = true;
  simple.fld_lock = false;
  EXPECT_EQ(inline_written(InlineNode(model::Shared<model::SimpleField>::make(simple))),
            R"(<w:fldSimple w:instr="a&quot;b&#10;" w:dirty="true"></w:fldSimple>)");
}

TEST(InlineWriter, HyperlinksBookmarksAndKeptMarkup) {
  // Builds a link with the same three children each time, so the checks differ only in what the
  // passed function sets.
  const auto link_text = [](auto set) {
    model::Hyperlink link;
    link.children.push_back(node(text_run("t")));
    // This child is missing from the expected text: a simple field in the plain children is not
    // written, while one in structured_children is.
    link.children.push_back(InlineNode(model::Shared<model::SimpleField>::make(model::SimpleField{})));
    link.children.push_back(InlineNode(model::BookmarkEnd{2, {}}));
    set(link);
    return inline_written(InlineNode(model::Owned<model::Hyperlink>(link)));
  };
  const std::string runs = R"(<w:r><w:t>t</w:t></w:r><w:bookmarkEnd w:id="2"/>)";
  // With no target at all the wrapper is dropped and the children stand alone. An href without a
  // relationship id gives a w:hyperlink without attributes.
  EXPECT_EQ(link_text([](auto&) {}), runs);
  EXPECT_EQ(link_text([](auto& l) { l.href = "http://x"; }), "<w:hyperlink>" + runs + "</w:hyperlink>");
  EXPECT_EQ(link_text([](auto& l) { l.anchor = "top"; }), R"(<w:hyperlink w:anchor="top">)" + runs + "</w:hyperlink>");
  EXPECT_EQ(link_text([](auto& l) {
              l.r_id = "rId4";
              l.tooltip = std::string("t");
              l.target = std::string("_blank");
              // A history of false is written as 0 and not left out, unlike the false lock of a
              // simple field.
              l.history = false;
              l.doc_location = std::string("d");
            }),
            R"(<w:hyperlink r:id="rId4" w:tooltip="t" w:tgtFrame="_blank" w:history="0" w:docLocation="d">)" + runs +
                "</w:hyperlink>");

  // Zero is a real column number and must be written, and the empty name is kept as well.
  EXPECT_EQ(inline_written(InlineNode(model::BookmarkStart{1, "", 0, 3, {}})),
            R"(<w:bookmarkStart w:id="1" w:name="" w:colFirst="0" w:colLast="3"/>)");
  // An empty equation writes nothing, but markup with another root than the two math elements
  // fails, and the error text is what gets compared.
  EXPECT_EQ(inline_written(InlineNode(model::MathEquation{"inline", "", {}})), "");
  EXPECT_EQ(inline_written(InlineNode(model::MathEquation{"inline", "<w:p/>", {}})),
            "canonical encoding failed: validated math fragment expected m:oMath or m:oMathPara, found w:p");
  // Kept markup is passed through unchanged, shown by the double space and the single quotes.
  EXPECT_EQ(inline_written(InlineNode(model::Owned<model::RawInlineXml>(model::RawInlineXml{"<w:x  a='1'/>", {}}))),
            "<w:x  a='1'/>");

  model::InlineSdt control;
  // Raw properties also keep their spacing, and a control without content still gets an empty
  // w:sdtContent.
  control.properties.raw_properties_xml = R"(<w:sdtPr><w:tag  w:val="t"/></w:sdtPr>)";
  EXPECT_EQ(inline_written(InlineNode(model::Owned<model::InlineSdt>(control))),
            R"(<w:sdt><w:sdtPr><w:tag  w:val="t"/></w:sdtPr><w:sdtContent/></w:sdt>)");
  // With the raw text gone, w:sdtPr is built from the fields, here from the tag.
  control.properties.raw_properties_xml.reset();
  control.properties.tag = "t";
  control.content.push_back(node(text_run("c")));
  EXPECT_EQ(inline_written(InlineNode(model::Owned<model::InlineSdt>(control))),
            R"(<w:sdt><w:sdtPr><w:tag w:val="t"/></w:sdtPr><w:sdtContent><w:r><w:t>c</w:t></w:r></w:sdtContent></w:sdt>)");
  // The raw end properties must have w:sdtEndPr as their root. With another root the whole control
  // fails, and no partial markup is returned.
  control.properties.raw_end_properties_xml = "<w:sdtPr/>";
  EXPECT_EQ(inline_written(InlineNode(model::Owned<model::InlineSdt>(control))),
            "canonical encoding failed: validated XML fragment expected w:sdtEndPr, found w:sdtPr");
}

}  // namespace
}  // namespace qo::writer
