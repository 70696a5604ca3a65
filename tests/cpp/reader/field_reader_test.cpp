// Complex fields within a paragraph and across blocks, simple fields, and the limits that keep
// nested fields from growing without bound.
#include <gtest/gtest.h>

#include "reader/body_reading.h"
#include "package/reader/fields/simple_field_reader.h"

namespace {

using namespace qo::reader::testing;
namespace model = qo::model;

// Throws on another kind of node, so the test fails instead of using a null pointer. The reference
// points into what was read, so the blocks must outlive it.
const model::ComplexField& complex_at(const model::Paragraph& paragraph, std::size_t index) {
  const auto* field = node_at(paragraph, index).get_if<model::ComplexField>();
  if (field == nullptr) throw std::runtime_error("not a complex field");
  return *field;
}

// The error message is evaluated only when the read failed, since the assertion macro skips its
// streamed part on success. A failed read is recorded and gives an empty list.
std::vector<model::BlockContent> read_body(BodyReading& reading, const std::string& body) {
  auto blocks = reading.blocks("<w:body>" + body + "</w:body>");
  EXPECT_TRUE(blocks) << blocks.error().message();
  return blocks ? *blocks : std::vector<model::BlockContent>{};
}

TEST(ComplexFields, AssemblesInstructionAndResult) {
  BodyReading reading;
  // The instruction is split over two runs with a space at each end. The pieces are joined first
  // and then trimmed to NUMPAGES, while field_code keeps both runs.
  const auto blocks = read_body(reading, para(field_char("begin") + instr(" NUM") + instr("PAGES ") +
                                              field_char("separate") + text_run("3") +
                                              field_char("end")));
  const model::Paragraph& paragraph = paragraph_at(blocks, 0);
  ASSERT_EQ(paragraph.content.size(), 1u);
  const model::ComplexField& field = complex_at(paragraph, 0);
  EXPECT_EQ(field.instruction, "NUMPAGES");
  EXPECT_EQ(field.field_type, "NUMPAGES");
  EXPECT_EQ(field.field_code.size(), 2u);
  EXPECT_EQ(runs_text(field.field_result), "3");
  ASSERT_TRUE(field.structured_code && field.structured_result);
  EXPECT_EQ(field.structured_result->inline_nodes->size(), 1u);
  ASSERT_TRUE(field.field_tree);
  EXPECT_EQ(field.field_tree->version, 1);
  EXPECT_EQ(field.field_tree->display_mode, "result");
  EXPECT_EQ(field.field_tree->code, field.structured_code);
  EXPECT_EQ(field.field_tree->result, field.structured_result);
  // Without nested fields the list is absent, not empty.
  EXPECT_FALSE(field.field_tree->children);
}

TEST(ComplexFields, EdgeCasesWithinAParagraph) {
  BodyReading reading;
  // Four paragraphs: a locked field without a separate mark, a field inside another's result, a
  // field that does not end in its own paragraph, and the end that belongs to it.
  const auto blocks = read_body(
      reading,
      para("<w:r><w:fldChar w:fldCharType=\"begin\" w:fldLock=\"true\"/><w:t>x</w:t></w:r>"
           "<w:r><w:rPr><w:b/></w:rPr><w:instrText>PAGE</w:instrText></w:r>" + field_char("end")) +
          para(field_char("begin") + instr("REF a") + field_char("separate") + field_char("begin") +
               instr("PAGE") + field_char("separate") + text_run("9") + field_char("end") +
               text_run("!") + field_char("end")) +
          para(field_char("begin") + instr("DATE")) + para(text_run("a") + field_char("end")));
  const model::ComplexField& locked = complex_at(paragraph_at(blocks, 0), 0);
  EXPECT_EQ(locked.fld_lock, true);
  EXPECT_EQ(locked.formatting->bold, true) << "formatting of the first run that has one";
  // With no separate mark there is no result part, so the run list is empty and both structured
  // forms are absent.
  EXPECT_TRUE(locked.field_result.empty());
  EXPECT_FALSE(locked.structured_result);
  EXPECT_FALSE(locked.field_tree->result);

  const model::ComplexField& outer = complex_at(paragraph_at(blocks, 1), 0);
  EXPECT_EQ(runs_text(outer.field_result), "!") << "inner result runs stay in the inner field";
  // The two nodes are the inner field and the run with the exclamation mark, so the structured
  // result is complete where field_result is not.
  ASSERT_EQ(outer.structured_result->inline_nodes->size(), 2u);
  EXPECT_TRUE(outer.structured_result->inline_nodes->at(0).get_if<model::ComplexField>());
  ASSERT_TRUE(outer.field_tree->children);
  EXPECT_EQ(outer.field_tree->children->size(), 1u);

  const model::ComplexField& unterminated = complex_at(paragraph_at(blocks, 2), 0);
  EXPECT_EQ(unterminated.instruction, "DATE");
  // The lone end closes the field begun in the paragraph before and leaves the content.
  EXPECT_EQ(paragraph_at(blocks, 3).content.size(), 1u);
}

TEST(ComplexFields, LoneEndRunsStayWithoutAnOrphanEnd) {
  BodyReading reading;
  // With no field open, the separate mark is an ordinary run and nothing is removed.
  const auto blocks = read_body(reading, para(field_char("separate") + text_run("a")));
  EXPECT_EQ(paragraph_at(blocks, 0).content.size(), 2u);
}

TEST(ComplexFields, FieldsSpanningParagraphsShareTheirBlocks) {
  BodyReading reading;
  const auto blocks = read_body(
      reading, para(text_run("lead") + field_char("begin") + instr("TOC")) + para(instr(" \\o")) +
                   para(field_char("separate") + text_run("entry")) + para(field_char("end")));
  // The span does not take its paragraphs out of the body: all four remain, and the field shares
  // their records.
  ASSERT_EQ(blocks.size(), 4u);
  const model::ComplexField& field = complex_at(paragraph_at(blocks, 0), 1);
  ASSERT_TRUE(field.structured_code && field.structured_code->blocks);
  // Only the paragraph between the one with begin and the one with separate belongs to the code;
  // the first holds the field itself.
  ASSERT_EQ(field.structured_code->blocks->size(), 1u);
  EXPECT_TRUE(field.structured_code->blocks->at(0).get_if<model::Paragraph>()->same_record(
      *blocks[1].get_if<model::Paragraph>()));
  ASSERT_TRUE(field.structured_result && field.structured_result->blocks);
  // The result starts with the paragraph that holds separate and runs to the one that holds end,
  // both included: blocks 2 and 3 of the body, counted from 0.
  ASSERT_EQ(field.structured_result->blocks->size(), 2u);
  EXPECT_TRUE(field.structured_result->blocks->at(1).get_if<model::Paragraph>()->same_record(
      *blocks[3].get_if<model::Paragraph>()));
  EXPECT_EQ(field.field_tree->code, field.structured_code);
  EXPECT_EQ(field.field_tree->result, field.structured_result);
  EXPECT_TRUE(paragraph_at(blocks, 3).content.empty()) << "the lone end run is removed";
}

// A table without fields lets its cells skip their own field scans; that must neither leak into
// a later table whose cell holds a spanning field nor into the body after it.
TEST(ComplexFields, SpansInCellsAfterAFieldFreeTable) {
  const auto table = [](const std::string& cell) {
    return "<w:tbl><w:tr><w:tc>" + cell + "</w:tc></w:tr></w:tbl>";
  };
  const std::string spanning =
      para(field_char("begin") + instr("TOC") + field_char("separate")) + para(text_run("entry")) +
      para(field_char("end"));
  BodyReading reading;
  // The first table has no field, the second holds the span in a cell, and the same three
  // paragraphs follow in the body, which makes 2 + 3 = 5 blocks.
  const auto blocks = read_body(reading, table(para(text_run("plain"))) + table(spanning) + spanning);
  ASSERT_EQ(blocks.size(), 5u);
  const auto* second = blocks[1].get_if<model::Table>();
  ASSERT_NE(second, nullptr);
  const auto& cell = second->get().rows.at(0).cells.at(0).content;
  // Begin and separate share one paragraph in both places, so the result covers the two paragraphs
  // after it.
  for (const model::Paragraph* opener : {&paragraph_at(cell, 0), &paragraph_at(blocks, 2)}) {
    const model::ComplexField& field = complex_at(*opener, 0);
    ASSERT_TRUE(field.structured_result && field.structured_result->blocks);
    EXPECT_EQ(field.structured_result->blocks->size(), 2u);
  }
  EXPECT_TRUE(paragraph_at(cell, 2).content.empty()) << "the lone end run is removed";
}

TEST(ComplexFields, ThirtyThreeOpenFieldsFail) {
  std::string begins;
  // No end follows, so each field is still open when the next one begins.
  for (int i = 0; i < 33; ++i) begins += field_char("begin");
  BodyReading reading;
  EXPECT_EQ(reading.error("<w:body>" + para(begins) + "</w:body>"),
            "resource limit fieldDepth exceeded in word/document.xml");
}

// True when both nodes hold the same shared field record, not two copies of it.
template <class Field>
bool same_field(const model::InlineNode& a, const model::InlineNode& b) {
  const auto* left = std::get_if<model::Shared<Field>>(&a.value);
  const auto* right = std::get_if<model::Shared<Field>>(&b.value);
  return left != nullptr && right != nullptr && left->same_record(*right);
}

// The field nested in `field`'s result, checked to be one record shared by the result and the tree.
template <class Field>
const Field* shared_inner(const Field& field) {
  // Null stops the callers' loops. It also comes back when the inner field was found but copied,
  // so lost sharing shows up as a level count that is too small.
  if (!field.structured_result || !field.field_tree || !field.field_tree->result) return nullptr;
  const auto& items = *field.structured_result->inline_nodes;
  const auto& tree_items = *field.field_tree->result->inline_nodes;
  // Both lists are walked in step, as a shared field must stand at the same place in the result
  // and in the tree. Only the first field found is looked at.
  for (std::size_t i = 0; i < items.size() && i < tree_items.size(); ++i) {
    if (const auto* inner = items[i].template get_if<Field>()) {
      return same_field<Field>(items[i], tree_items[i]) ? inner : nullptr;
    }
  }
  return nullptr;
}

// A nested field is held by its outer field's result and again by its tree; the two share one
// record, so each level adds its own content once and the model grows linearly with the nesting.
std::string nested_complex_fields(int levels) {
  std::string nested;
  // Each field opens inside the result of the one before, because its begin follows that one's
  // separate. Two levels give begin, IF, separate, begin, IF, separate, x, end, end, and the first
  // end closes the innermost field.
  for (int i = 0; i < levels; ++i) nested += field_char("begin") + instr("IF ") + field_char("separate");
  nested += text_run("x");
  for (int i = 0; i < levels; ++i) nested += field_char("end");
  return nested;
}

TEST(ComplexFields, NestedFieldsShareTheirInnerFields) {
  BodyReading reading;
  const auto blocks = read_body(reading, para(nested_complex_fields(8)));
  const model::ComplexField* field = &complex_at(paragraph_at(blocks, 0), 0);
  int levels = 1;
  // Goes from the outermost field inwards; seven steps plus the starting field make the 8 levels.
  while (const model::ComplexField* inner = shared_inner(*field)) {
    EXPECT_EQ(field->field_tree->children->size(), 1u);
    field = inner;
    ++levels;
  }
  EXPECT_EQ(levels, 8);
  EXPECT_EQ(runs_text(field->field_result), "x");
  EXPECT_EQ(reading.budget().leafValues, 0u) << "fields are no leaf definitions";
}

TEST(ComplexFields, ManyOpenSpansFailOnBlocks) {
  std::string body;
  // These fields never end, so their spans overlap. Twenty paragraphs are far fewer than the 201
  // that are read below, so it is the charge for overlapping spans that reaches the limit, not the
  // length of the body.
  for (int i = 0; i < 20; ++i) body += para(field_char("begin"));
  BodyReading reading;
  EXPECT_EQ(reading.error("<w:body>" + body + "</w:body>"),
            "resource limit blocks exceeded in word/document.xml");

  std::string one_span = para(field_char("begin"));
  for (int i = 0; i < 200; ++i) one_span += para(text_run("x"));
  BodyReading single;
  // The helper gives the word read when there is no error. The 201 blocks are the paragraph with
  // begin plus 200 with text.
  EXPECT_EQ(single.error("<w:body>" + one_span + "</w:body>"), "read");
  EXPECT_EQ(single.budget().blocks, 201u) << "one span of any length charges nothing extra";
}

TEST(SimpleFields, ReadsContentResultAndFlags) {
  BodyReading reading;
  const auto blocks = read_body(
      reading,
      para("<w:fldSimple w:instr=\" mergefield Name \" w:fldLock=\"1\" w:dirty=\"on\">"
           "<w:bookmarkStart w:id=\"1\"/>" + text_run("v") +
           "<w:hyperlink>" + text_run("h") + "</w:hyperlink></w:fldSimple><w:fldSimple/>"));
  const auto* field = node_at(paragraph_at(blocks, 0), 0).get_if<model::SimpleField>();
  ASSERT_NE(field, nullptr);
  // A simple field keeps the spaces around its instruction, unlike the complex one above, and
  // takes its type from the first word in upper case.
  EXPECT_EQ(field->instruction, " mergefield Name ");
  EXPECT_EQ(field->field_type, "MERGEFIELD");
  EXPECT_EQ(field->fld_lock, true);
  EXPECT_FALSE(field->dirty);
  // The run list leaves out the link's h. The structured result has two nodes for the field's
  // three children.
  EXPECT_EQ(runs_text(field->content), "v");
  ASSERT_EQ(field->structured_result->inline_nodes->size(), 2u);
  EXPECT_EQ(field->field_tree->result, field->structured_result);
  EXPECT_FALSE(field->field_tree->code);

  // A field without attributes or children still becomes a node, with the type UNKNOWN and neither
  // result nor tree.
  const auto* empty = node_at(paragraph_at(blocks, 0), 1).get_if<model::SimpleField>();
  EXPECT_EQ(empty->field_type, "UNKNOWN");
  EXPECT_FALSE(empty->structured_result);
  EXPECT_FALSE(empty->field_tree);
}

std::string nested_simple_fields(int levels) {
  std::string xml = text_run("x");
  // Builds from the inside out, so the last pass writes the outermost field.
  for (int i = 0; i < levels; ++i) xml = "<w:fldSimple w:instr=\"IF\">" + xml + "</w:fldSimple>";
  return xml;
}

TEST(SimpleFields, DepthCheckBelowHyperlinks) {
  BodyReading reading;
  // Counted from 0, 33 levels reach depth 32 and pass, while a 34th reaches 33 and fails. The
  // check is called directly because a full read already refuses 11 nested simple fields.
  const struct {
    int levels;
    std::string result;
  } cases[] = {{33, "read"}, {34, "resource limit fieldDepth exceeded in word/document.xml"}};
  for (const auto& c : cases) {
    Fragment field(nested_simple_fields(c.levels));
    auto checked = qo::reader::check_simple_field_depth(field.root(), reading.context(), 0);
    EXPECT_EQ(checked ? "read" : checked.error().message(), c.result) << c.levels;
  }
}

TEST(SimpleFields, NestingToTheDepthLimitSharesInnerFields) {
  // Which limit is met first depends on both numbers. Forty fields fit a nesting depth of 64 but
  // not the field limit; 65 break the nesting limit itself; 250 fit under 256 and are then stopped
  // by the field limit.
  const struct {
    int levels;
    std::uint64_t nesting_depth;
    std::string result;
  } cases[] = {
      {10, 64, "read"},
      {40, 64, "resource limit fieldDepth exceeded in word/document.xml"},
      {65, 64, "resource limit nestingDepth exceeded in word/document.xml"},
      {250, 256, "resource limit fieldDepth exceeded in word/document.xml"},  // as deep as a fragment may be
  };
  for (const auto& c : cases) {
    qo::package::ParseLimits limits;
    limits.nestingDepth = c.nesting_depth;
    BodyReading reading(limits);
    const std::string body = "<w:body>" + para(nested_simple_fields(c.levels)) + "</w:body>";
    auto blocks = reading.blocks(body);
    ASSERT_EQ(blocks ? "read" : blocks.error().message(), c.result) << c.levels;
    // Refused cases end here, as they have no blocks to walk.
    if (!blocks) continue;
    const auto* field = node_at(paragraph_at(*blocks, 0), 0).get_if<model::SimpleField>();
    int levels = 1;
    while (const model::SimpleField* inner = shared_inner(*field)) {
      field = inner;
      ++levels;
    }
    EXPECT_EQ(levels, c.levels);
    EXPECT_EQ(runs_text(field->content), "x");
  }
}

// A field's JSON form writes what it holds again in its tree, so each level of nesting multiplies
// the records every export writes: an open whose fields repeat a thousand records beyond four for
// each field it reads is refused, while many fields side by side repeat nothing.
TEST(FieldCopies, NestingThatMultipliesTheWrittenFieldsIsRefused) {
  std::string side_by_side;
  // Each pass adds one complex and one simple field, which makes 6000 fields in all.
  for (int i = 0; i < 3000; ++i) side_by_side += nested_complex_fields(1) + nested_simple_fields(1);
  // Here one field holds 3000 others. They are repeated in its tree, but the allowance grows with
  // them to 1000 + 4 * 3001 = 13004.
  std::string one_field_holding_many = "<w:fldSimple w:instr=\"IF\">";
  for (int i = 0; i < 3000; ++i) one_field_holding_many += nested_simple_fields(1);
  one_field_holding_many += "</w:fldSimple>";
  const char* refused = "resource limit fieldDepth exceeded in word/document.xml";
  // Nesting doubles the repeats with each level, while the allowance grows by only four: 1000 + 4
  // * 10 = 1040 for ten fields and 1044 for eleven. Complex fields also repeat their code, so they
  // are refused two levels earlier. In the link case 1 + 10 fields make eleven levels, so a link
  // in between does not reset the count.
  const struct {
    const char* name;
    std::string content;
    std::string result;
  } cases[] = {
      {"8 complex", nested_complex_fields(8), "read"},
      {"9 complex", nested_complex_fields(9), refused},
      {"10 simple", nested_simple_fields(10), "read"},
      {"11 simple", nested_simple_fields(11), refused},
      {"6000 side by side", side_by_side, "read"},
      {"one holding 3000", one_field_holding_many, "read"},
      {"a link between", "<w:fldSimple w:instr=\"IF\"><w:hyperlink>" + nested_simple_fields(10) +
                             "</w:hyperlink></w:fldSimple>", refused},
  };
  for (const auto& c : cases) {
    BodyReading reading;
    EXPECT_EQ(reading.error("<w:body>" + para(c.content) + "</w:body>"), c.result) << c.name;
  }
}

}  // namespace
