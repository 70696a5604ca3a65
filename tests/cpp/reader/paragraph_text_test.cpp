/*
 * Checks the text and comment-mark steps of the reader on small hand-built documents. The helpers
 * build from the inside out: run content goes into runs, runs into links, fields or controls, and
 * those into paragraphs and blocks. The tests then cover plain text of inline nodes, placeholder
 * names within one string, the same names gathered over whole blocks, and removal of comment range
 * marks whose id is not defined. That last step edits the block list in place, so its tests
 * inspect the list after the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_json/block_fixtures.h"
#include "model/field.h"
#include "model/hyperlink.h"
#include "model/inline_sdt.h"
#include "model/run.h"
#include "package/reader/stories/comment_marks.h"
#include "package/reader/content/paragraph_plain_text.h"
#include "package/reader/content/template_variables.h"

namespace {

namespace model = qo::model;
namespace rc = qo::model::run_content;
using qo::reader::paragraph_plain_text;
using Names = std::vector<std::string>;

model::Run run_of(std::vector<model::RunContent> content) {
  model::Run run;
  run.content = std::move(content);
  return run;
}

model::InlineNode text_run(std::string text) {
  return run_of({rc::Text{std::move(text), std::nullopt}});
}

// An empty type stands for a break that names no kind; the table expects it to read as a newline,
// like a column break.
model::InlineNode break_run(std::optional<std::string> type) {
  return run_of({rc::Break{std::move(type), std::nullopt}});
}

// The tab sits between two texts of one run, so the expected "goto" shows that a tab inside a link
// is dropped, while a tab in a top-level run becomes \t.
model::InlineNode hyperlink_with_tab() {
  model::Hyperlink link;
  link.children.push_back(model::InlineNode(
      run_of({rc::Text{"go", std::nullopt}, rc::Tab{}, rc::Text{"to", std::nullopt}})));
  return model::Owned<model::Hyperlink>(std::move(link));
}

// The instruction appears both as a member and as a code run, so leaking either one would add PAGE
// to the expected "7".
model::InlineNode complex_field() {
  model::ComplexField field;
  field.instruction = " PAGE ";
  field.field_code.push_back(run_of({rc::InstrText{" PAGE "}}));
  field.field_result.push_back(run_of({rc::Text{"7", std::nullopt}}));
  return model::Shared<model::ComplexField>(std::move(field));
}

// The trailing tab has to vanish from the expected "today", as it does inside a hyperlink.
model::InlineNode simple_field() {
  model::SimpleField field;
  field.instruction = " DATE ";
  field.content.push_back(run_of({rc::Text{"today", std::nullopt}, rc::Tab{}}));
  return model::Shared<model::SimpleField>(std::move(field));
}

model::InlineNode control_with(std::string text) {
  model::InlineSdt control;
  control.content.push_back(text_run(std::move(text)));
  return model::Owned<model::InlineSdt>(std::move(control));
}

// Carries readable text, "x+1", so that its absence from the collected text means the node was
// skipped and not merely empty.
model::InlineNode equation() { return model::MathEquation{"inline", "<m:oMath/>", "x+1"}; }

TEST(ParagraphPlainText, CollectsVisibleTextOfEachNodeKind) {
  const model::InlineNode tab_run = run_of({rc::Tab{}});
  const struct {
    const char* label;
    std::vector<model::InlineNode> nodes;
    std::string expected;
  } cases[] = {
      {"tab between runs", {text_run("Hello"), tab_run, text_run("World")}, "Hello\tWorld"},
      {"page break", {text_run("A"), break_run("page"), text_run("B")}, "A\fB"},
      {"column break", {text_run("A"), break_run("column"), text_run("B")}, "A\nB"},
      {"untyped break", {text_run("A"), break_run(std::nullopt), text_run("B")}, "A\nB"},
      {"hyperlink tab adds nothing", {hyperlink_with_tab()}, "goto"},
      {"complex field result only", {complex_field()}, "7"},
      {"simple field result text", {simple_field()}, "today"},
      {"control and equation absent", {text_run("a"), control_with("hidden"), equation()}, "a"},
  };
  for (const auto& c : cases) EXPECT_EQ(paragraph_plain_text(c.nodes), c.expected) << c.label;
}

// A name starts with a letter or underscore and may go on with digits, dots, hyphens and
// underscores; a space inside the braces rules it out. Repeats are reported once, with case kept
// apart. A new opening brace restarts the search, so "{x {y}" gives only y and an unclosed brace
// hides nothing after it.
TEST(ExtractPlaceholders, FindsDistinctNamesInOrder) {
  const struct {
    std::string text;
    Names expected;
  } cases[] = {
      {"Dear {first_name} {last_name},", {"first_name", "last_name"}},
      {"{first_name} and {first_name}", {"first_name"}},
      {"{Name} and {name}", {"Name", "name"}},
      {"{{name}}", {"name"}},
      {"{a b} {1abc} {}", {}},
      {"{a.b-c_1}", {"a.b-c_1"}},
      {"{_x}", {"_x"}},
      {"{x {y}", {"y"}},
      {"{y} {x", {"y"}},
      {"{y} {x {z", {"y"}},
      {"} {a} }", {"a"}},
  };
  for (const auto& c : cases) EXPECT_EQ(qo::reader::extract_placeholders(c.text), c.expected) << c.text;
}

model::BlockContent paragraph_with(std::vector<model::InlineNode> nodes) {
  model::Paragraph paragraph;
  // A paragraph's content also holds comment range marks, so each inline node is converted into
  // that wider item type as it is moved in.
  for (auto& node : nodes) paragraph.content.emplace_back(std::move(node));
  return model::Shared<model::Paragraph>(std::move(paragraph));
}

// Runs of one paragraph are joined before the search, so "{na" and "me}" give name, but "{split"
// and "over}" lie in separate paragraphs and give nothing. Text in nested tables counts, text in
// block or inline controls does not, and the second {name} adds no entry.
TEST(CollectTemplateVariables, ScansParagraphsAndTablesButNotControls) {
  const std::vector<model::BlockContent> blocks{
      paragraph_with({text_run("{na"), text_run("me}")}),
      paragraph_with({text_run("{split")}),
      paragraph_with({text_run("over}")}),
      qo::test::table_block({{qo::test::table_block({{paragraph_with({text_run("{deep}")})}})}}),
      qo::test::control_block({paragraph_with({text_run("{in_control}")})}),
      paragraph_with({control_with("{inline_control}"), text_run("{name}")}),
  };
  EXPECT_EQ(qo::reader::collect_template_variables(blocks), (Names{"name", "deep"}));
}

model::CommentRange mark(const char* type, double id) { return {type, id, std::nullopt}; }

// Holds three items, a start mark, a run and an end mark, so both marks of a pair share the id and
// either stay or go together.
model::BlockContent marked_paragraph(double id) {
  model::Paragraph paragraph;
  paragraph.content.emplace_back(mark("commentRangeStart", id));
  paragraph.content.emplace_back(text_run("kept"));
  paragraph.content.emplace_back(mark("commentRangeEnd", id));
  return model::Shared<model::Paragraph>(std::move(paragraph));
}

std::size_t marks_in(const model::BlockContent& block) {
  std::size_t count = 0;
  for (const auto& item : qo::test::paragraph_of(block).content) {
    // The bool adds 1 for a mark and 0 for other content.
    count += std::holds_alternative<model::CommentRange>(item);
  }
  return count;
}

// Ids are doubles, and 0.0 equals -0.0 although their bits differ, so lookup has to follow numeric
// equality in both directions.
TEST(DropUndefinedCommentMarks, KeepsOnlyMarksOfDefinedComments) {
  const struct {
    const char* label;
    std::vector<double> defined;
    double mark_id;
    std::size_t marks_left;
  } cases[] = {
      {"no comments", {}, 3, 0},
      {"defined id", {3}, 3, 2},
      {"undefined id", {3}, 7, 0},
      {"zero meets negative zero", {0.0}, -0.0, 2},
      {"negative zero meets zero", {-0.0}, 0.0, 2},
  };
  for (const auto& c : cases) {
    qo::reader::DefinedCommentIds defined;
    for (double id : c.defined) defined.insert(id);
    std::vector<model::BlockContent> blocks{marked_paragraph(c.mark_id)};
    qo::reader::drop_undefined_comment_marks(blocks, defined);
    EXPECT_EQ(marks_in(blocks[0]), c.marks_left) << c.label;
    // The extra 1 is the run "kept", which must survive whether the marks around it go or stay.
    EXPECT_EQ(qo::test::paragraph_of(blocks[0]).content.size(), c.marks_left + 1) << c.label;
  }
}

TEST(DropUndefinedCommentMarks, WalksNestedTablesAndControlsWithoutTouchingSharedCopies) {
  const model::BlockContent nested =
      qo::test::table_block({{qo::test::table_block({{marked_paragraph(7)}})}});
  std::vector<model::BlockContent> blocks{nested, qo::test::control_block({marked_paragraph(7)}),
                                          qo::test::raw_block()};
  const std::vector<model::BlockContent> before = blocks;
  // With an empty set of defined ids every mark is undefined, so each paragraph reached must end
  // up with none.
  qo::reader::drop_undefined_comment_marks(blocks, {});

  // The first star follows the pointer from get_if, the second opens the holder around the table.
  const auto& inner_table = **blocks[0].get_if<model::Table>();
  const auto& inner = **inner_table.rows[0].cells[0].content[0].get_if<model::Table>();
  EXPECT_EQ(marks_in(inner.rows[0].cells[0].content[0]), 0u);
  EXPECT_EQ(marks_in((*blocks[1].get_if<model::BlockSdt>())->content[0]), 0u);
  EXPECT_EQ(blocks[2], before[2]);
  // The copy taken before still holds its marks.
  const auto& old_table = **before[0].get_if<model::Table>();
  const auto& old_inner = **old_table.rows[0].cells[0].content[0].get_if<model::Table>();
  EXPECT_EQ(marks_in(old_inner.rows[0].cells[0].content[0]), 2u);
}

}  // namespace
