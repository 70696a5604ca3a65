// Inline objects, content controls and fields of packages written here, exported whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "edit/export_structured.h"
#include "edit/open_document.h"
#include "export_walk/small_stack.h"
#include "reader/story_packages.h"

namespace export_objects_test {

using namespace qo::structured;

// Wraps the given body XML in a package, opens it and exports a copy of the model together with
// the package entries. A failure to open or export throws, so a test can use the result without
// checking.
DocxStructuredContent export_body(const std::string& blocks, ExportOptions options = {}) {
  const std::string bytes = qo::test::zip_of(
      {{"word/document.xml", qo::test::word_part("w:document", "<w:body>" + blocks + "</w:body>")}});
  auto opened = qo::edit::open_document(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), {});
  if (!opened) throw std::runtime_error(opened.error().message());
  auto content = qo::edit::export_structured_content(qo::edit::export_model_copy(*opened), opened->entries, options);
  if (!content) throw std::runtime_error("export refused");
  return std::move(*content);
}

// The reference points into the block, so the exported content must outlive it. A block that is no
// paragraph makes std::get throw.
const std::vector<Inline>& inlines_of(const Block& block) {
  return std::get<ParagraphBlock>(block.kind.kind).paragraph.inlines;
}

// Each of the 150 equations calls for a warning, but one code gets only 100 diagnostics here: 99
// warnings and a closing one saying that more were omitted. The closing one has no anchor.
TEST(ExportObjects, DiagnosticsOfOneCodeStopAtTheirCap) {
  std::string equations;
  for (int i = 0; i < 150; ++i) equations += "<m:oMath><m:r><m:t>x</m:t></m:r></m:oMath>";
  auto content = export_body(
      "<w:p w14:paraId=\"000000F1\" xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\">" +
      equations + "</w:p>");
  std::size_t equation_warnings = 0;
  std::optional<Diagnostic> after;
  for (const auto& d : content.diagnostics) {
    if (d.code != DiagnosticCode::UnsupportedContent) continue;
    if (d.message == "An inline m:oMath is not represented in the export.") {
      ++equation_warnings;
      EXPECT_EQ(d.severity, Severity::Warning);
      EXPECT_TRUE(d.anchor.has_value());
    } else {
      // Any other message of this code lands here and the last one is kept, so a stray one at the
      // end would fail the comparison below.
      after = d;
    }
  }
  EXPECT_EQ(equation_warnings, 99u);
  EXPECT_EQ(after, (Diagnostic{DiagnosticCode::UnsupportedContent, Severity::Warning, std::nullopt,
                               "Further diagnostics with this code were omitted."}));
}

// A control's ID is made of the story, the paragraph and the control's number among its siblings,
// with one more number for the nested level. The nested control is 0|0 and takes no number from
// the outer row, so the second outer control is 1. The w:id value is not needed for this; it goes
// to ooxml_id.
TEST(ExportObjects, InlineControlsAreNumberedPerParagraphAndNest) {
  auto content = export_body(
      "<w:p w14:paraId=\"1A2B3C4D\"><w:sdt><w:sdtPr><w:id w:val=\"5\"/></w:sdtPr><w:sdtContent>"
      "<w:r><w:t>a</w:t></w:r><w:sdt><w:sdtContent><w:r><w:t>n</w:t></w:r></w:sdtContent></w:sdt>"
      "</w:sdtContent></w:sdt><w:sdt><w:sdtContent><w:r><w:t>b</w:t></w:r></w:sdtContent></w:sdt></w:p>");
  const auto& inlines = inlines_of(content.stories.at(0).blocks.at(0));
  std::vector<std::string> ids;
  for (const auto& i : inlines) {
    if (const auto* control = std::get_if<ControlInline>(&i.kind.kind)) {
      ids.push_back(control->control->control_id);
      for (const auto& nested : control->inlines) {
        if (const auto* inner = std::get_if<ControlInline>(&nested.kind.kind)) ids.push_back(inner->control->control_id);
      }
    }
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"body|1A2B3C4D|0", "body|1A2B3C4D|0|0", "body|1A2B3C4D|1"}));
  EXPECT_EQ(std::get<ControlInline>(inlines.at(0).kind.kind).control->ooxml_id, "5");
  EXPECT_EQ(inlines.at(0).id, "s0.b0.i0");
}

// A block control opens a story of its own, named by its control ID. The control is anchored in
// body, but the paragraph inside it is anchored in that new story, while its block ID still
// follows the outer path: s0.b0, then b0.
TEST(ExportObjects, ABlockControlHoldsItsStoryAndNestedBlocks) {
  auto content = export_body(
      "<w:sdt><w:sdtPr><w:tag w:val=\"T\"/></w:sdtPr><w:sdtContent><w:p w14:paraId=\"000000E1\"><w:r><w:t>in</w:t>"
      "</w:r></w:p></w:sdtContent></w:sdt><w:p w14:paraId=\"000000E2\"/>");
  const auto& block = content.stories.at(0).blocks.at(0);
  const auto& control = std::get<ControlBlock>(block.kind.kind);
  ASSERT_TRUE(control.story.has_value());
  EXPECT_EQ(block.anchor, (Anchor{ControlAnchor{"body", *control.story}}));
  EXPECT_EQ(control.control->tag, "T");
  EXPECT_EQ(control.control->control_id, *control.story);
  ASSERT_EQ(control.blocks.size(), 1u);
  EXPECT_EQ(control.blocks[0].id, "s0.b0.b0");
  EXPECT_EQ(control.blocks[0].anchor, (Anchor{ParagraphAnchor{*control.story, "000000E1"}}));
}

// The first field is the simple form, the second is spread over runs between begin, separate and
// end. Both give the result stored in the document, 3 and 9, and the field type without the spaces
// around it.
TEST(ExportObjects, FieldsCarryTheirCachedResults) {
  auto content = export_body(
      "<w:p w14:paraId=\"000000D1\"><w:fldSimple w:instr=\" PAGE \"><w:r><w:t>3</w:t></w:r></w:fldSimple>"
      "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> NUMPAGES </w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>9</w:t></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>");
  const auto& inlines = inlines_of(content.stories.at(0).blocks.at(0));
  std::vector<std::pair<std::string, std::string>> fields;
  for (const auto& i : inlines) {
    const auto* field = std::get_if<FieldInline>(&i.kind.kind);
    if (field == nullptr) continue;
    std::string result;
    if (const auto* shown = std::get_if<InlineResult>(&field->cached_result->kind)) {
      for (const auto& r : shown->inlines) {
        if (const auto* text = std::get_if<TextInline>(&r.kind.kind)) result += text->text;
      }
    }
    fields.emplace_back(field->field_type, result);
  }
  EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{{"PAGE", "3"}, {"NUMPAGES", "9"}}));
  std::size_t notices = 0;
  // The comparison adds 1 or 0, and one notice is expected per field.
  for (const auto& d : content.diagnostics) notices += d.code == DiagnosticCode::FieldCachedResult;
  EXPECT_EQ(notices, 2u);
}

// Repeats open and close levels times around inner, so ( and ) around x with 2 levels give ((x)).
std::string nested(const std::string& open, const std::string& inner, const std::string& close, int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += open;
  text += inner;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

bool has_message(const DocxStructuredContent& content, const std::string& message) {
  return std::ranges::any_of(content.diagnostics, [&](const Diagnostic& d) { return d.message == message; });
}

// Nested fields are walked from hand-written stories (export_walk tests): the model's JSON of
// nested simple fields doubles with every level, before the walk begins.
TEST(ExportObjects, FortyLevelsOfNestedControlsExportOnAFourMebibyteStack) {
  // Each level has a run before the next control, so each has content of its own. With 40 levels,
  // both this paragraph and the block controls below pass the limit of 32.
  const std::string controls = "<w:p w14:paraId=\"000000A1\">" +
                               nested("<w:sdt><w:sdtContent><w:r><w:t>c</w:t></w:r>", "", "</w:sdtContent></w:sdt>", 40) +
                               "</w:p>";
  const std::string blocks =
      nested("<w:sdt><w:sdtContent>", "<w:p w14:paraId=\"000000A3\"/>", "</w:sdtContent></w:sdt>", 40);
  std::optional<DocxStructuredContent> content;
  ASSERT_TRUE(export_walk_test::on_small_stack(
      [&] { content = export_body(controls + blocks + "<w:p w14:paraId=\"000000A4\"/>"); }));
  ASSERT_TRUE(content.has_value());
  EXPECT_TRUE(has_message(*content, "Content nested more than 32 levels deep is not exported."));
  // Leaving out the deep levels is reported as a diagnostic and does not mark the content as
  // truncated.
  EXPECT_FALSE(content->truncated);
}

}  // namespace export_objects_test
