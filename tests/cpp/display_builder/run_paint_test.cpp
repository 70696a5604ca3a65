/*
 * Checks what one piece of a text run turns into: background marks first, then the text, then
 * underline and strike. A test fills run formatting, wraps it in a piece with fixed geometry,
 * paints into a list and reads members back as JSON text. The list adds to a vector and charges a
 * budget, and the last two tests run that budget out. Underline geometry is also tested directly,
 * without a piece.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display_builder/text_run_fixtures.h"
#include "layout/display_list/builder/text_runs/output_charge.h"
#include "layout/display_list/builder/text_runs/run_paint.h"
#include "layout/display_list/builder/text_runs/run_underline.h"

namespace qo::display_builder {
namespace {

using build_input::RunFormattingIn;
using testing::kinds_of;
using testing::written;

// list works on the two members above it, and members are initialised in declaration order, so it
// has to stay last.
struct PieceOutput {
  std::vector<display::Primitive> items;
  BuildBudget budget;
  PrimitiveList list{items, budget};
};

// 12 points are 16 px at 96 px to the inch (12 * 96 / 72), the size behind the expected numbers
// below.
RunFormattingIn twelve_points() {
  RunFormattingIn f;
  f.font_size = 12.0;
  return f;
}

// The piece stores the address of formatting, so the caller's object must outlive it; pass a named
// variable, not a temporary.
RunPiece hi_piece(const RunFormattingIn& formatting) {
  RunPiece piece;
  piece.text = "Hi";
  piece.formatting = &formatting;
  piece.x = 10;
  piece.baseline = 100;
  piece.width = 40;
  piece.line_top = 84;
  piece.line_bottom = 104;
  return piece;
}

TEST(PaintRunPiece, HighlightMarkThenText) {
  RunFormattingIn f = twelve_points();
  f.highlight = "#ffff00";
  PieceOutput out;
  paintRunPiece(out.list, hi_piece(f));
  ASSERT_EQ(kinds_of(out.items), (std::vector<std::string>{"decoration:highlight", "text"}));
  const auto& mark = out.items[0];
  // The four values are joined without separators: x 10, y 87.2, w 40, h 16. The mark starts 12.8
  // above the baseline of 100 and spans ascent plus descent, 12.8 + 3.2.
  EXPECT_EQ(written(mark, "/x") + written(mark, "/y") + written(mark, "/w") + written(mark, "/h"), "1087.24016");
  EXPECT_EQ(written(mark, "/color"), "\"#ffff00\"");
  EXPECT_EQ(written(mark, "/highlightSlice"), R"({"ascent":12.8,"descent":3.2,"includesTrailingWhitespace":false})");
  EXPECT_EQ(written(out.items[1], "/font"), "\"400 16px Calibri, sans-serif\"");
  EXPECT_EQ(written(out.items[1], "/baselineY"), "100");
  EXPECT_EQ(written(out.items[1], "/rtl"), "<absent>");

  f.superscript = true;
  PieceOutput raised;
  paintRunPiece(raised.list, hi_piece(f));
  // The raised text shrinks from 16 to 12 px and its baseline moves up 4.8 to 95.2. The ascent
  // shrinks with it to 9.6, and 95.2 - 9.6 gives the top of 85.6.
  EXPECT_EQ(written(raised.items[0], "/y") + " " + written(raised.items[0], "/h"), "85.6 12");
  EXPECT_EQ(written(raised.items[1], "/baselineY"), "95.2");

  f.subscript = true;  // both shifts apply, the size scales once
  PieceOutput both;
  paintRunPiece(both.list, hi_piece(f));
  // Subscript lowers the raised baseline by 2.4, 95.2 + 2.4 = 97.6, and the position of 3 below
  // lifts it again to 94.6.
  EXPECT_EQ(written(both.items[1], "/baselineY"), "97.6");
  f.position_px = 3.0;
  PieceOutput positioned;
  paintRunPiece(positioned.list, hi_piece(f));
  EXPECT_EQ(written(positioned.items[1], "/baselineY"), "94.6");
}

TEST(PaintRunPiece, RevisionAndCommentMarksInOrder) {
  RunFormattingIn f = twelve_points();
  // With both flags set, insertion and deletion each add a background and a line, while members
  // with a single value must choose one of them.
  f.is_insertion = true;
  f.is_deletion = true;
  f.comment_ids = std::vector<std::int64_t>{7, -3};
  PieceOutput out;
  paintRunPiece(out.list, hi_piece(f));
  ASSERT_EQ(kinds_of(out.items),
            (std::vector<std::string>{"decoration:comment-range", "decoration:highlight", "decoration:highlight", "text",
                                      "decoration:underline", "decoration:strike"}));
  EXPECT_EQ(written(out.items[0], "/color"), "\"rgba(255, 212, 0, 0.15)\"");
  // The comment background fills the line box from 84 to 104, not just the height of the text.
  EXPECT_EQ(written(out.items[0], "/y") + " " + written(out.items[0], "/h"), "84 20");
  EXPECT_EQ(written(out.items[1], "/color"), "\"rgba(52, 168, 83, 0.08)\"");
  EXPECT_EQ(written(out.items[2], "/color"), "\"rgba(211, 47, 47, 0.08)\"");
  // The text takes the deletion colour, though the revision kind checked below is the insertion.
  EXPECT_EQ(written(out.items[3], "/color"), "\"#c62828\"");
  EXPECT_EQ(written(out.items[4], "/color") + written(out.items[4], "/dashed"), "\"#2e7d32\"true");
  EXPECT_EQ(written(out.items[4], "/y") + " " + written(out.items[4], "/h"), "103 1");
  EXPECT_EQ(written(out.items[5], "/color") + written(out.items[5], "/y"), "\"#c62828\"95");
  // Marks and text carry the same metadata. Ids become strings, negative ones included, and an
  // author, date or id that was not given is written as an empty string.
  for (const auto& p : out.items) {
    EXPECT_EQ(written(p, "/commentIds"), R"(["7","-3"])");
    EXPECT_EQ(written(p, "/revision"), R"({"author":"","date":"","kind":"ins","revisionId":""})");
  }

  // An empty id list acts like no list: the comment background and the commentIds member both
  // disappear.
  f.comment_ids = std::vector<std::int64_t>{};
  f.is_insertion.reset();
  f.change_revision_id = 12;
  PieceOutput deleted;
  paintRunPiece(deleted.list, hi_piece(f));
  EXPECT_EQ(kinds_of(deleted.items),
            (std::vector<std::string>{"decoration:highlight", "text", "decoration:strike"}));
  EXPECT_EQ(written(deleted.items[1], "/commentIds"), "<absent>");
  EXPECT_EQ(written(deleted.items[1], "/revision/revisionId"), "\"12\"");
  EXPECT_EQ(written(deleted.items[1], "/revision/kind"), "\"del\"");
}

TEST(PaintRunPiece, TemplateKeys) {
  RunFormattingIn f;
  f.language.emplace();
  f.language->latin = "en-US";
  f.language->east_asia = "ja-JP";
  f.hyperlink.emplace();
  f.hyperlink->href = "javascript:x";
  f.hyperlink->tooltip = "tip";
  f.footnote_ref_id = 4;
  f.endnote_ref_id = 5;
  f.logical_order = 9;
  f.bidi_level = 2;
  build_input::FieldRunIn field;
  // Long enough to be cut: the 1026 characters expected below are 1024 of text plus the two JSON
  // quotes.
  field.instruction = std::string(2000, 'x');
  field.raw_type = "";
  field.field_type = "PAGE";
  // piece takes the addresses of key and field, so both are named locals that live until the last
  // paint.
  const json::Value key("p1");
  RunPiece piece = hi_piece(f);
  piece.field = &field;
  piece.block_id = &key;
  piece.doc_start = 5;
  PieceOutput even;
  paintRunPiece(even.list, piece);
  const auto& text = even.items.at(0);
  EXPECT_EQ(written(text, "/lang"), "\"ja-JP\"");
  // The script link is dropped, but its tooltip and the link colour stay.
  EXPECT_EQ(written(text, "/href"), "<absent>");
  EXPECT_EQ(written(text, "/tooltip") + written(text, "/linkTitle"), "\"tip\"\"tip\"");
  // When both note ids are set, the footnote is the one written.
  EXPECT_EQ(written(text, "/noteRef"), R"({"id":4,"kind":"footnote"})");
  EXPECT_EQ(written(text, "/field/instruction").size(), 1026u);
  EXPECT_EQ(written(text, "/field/type"), "<absent>");
  EXPECT_EQ(written(text, "/field/category"), "\"PAGE\"");
  EXPECT_EQ(written(text, "/blockKey"), "\"p1\"");
  EXPECT_EQ(written(text, "/logicalOrder") + written(text, "/bidiLevel"), "92");
  EXPECT_EQ(written(text, "/color"), "\"#0563c1\"");

  // Order and level now come from the piece, 3 and 1, instead of 9 and 2 from the formatting. With
  // them come the rtl member and the switch from the East Asian language to the Latin one.
  piece.level = 1;
  piece.measured = true;
  piece.logical_order = 3;
  PieceOutput odd;
  paintRunPiece(odd.list, piece);
  EXPECT_EQ(written(odd.items.at(0), "/lang"), "\"en-US\"");
  EXPECT_EQ(written(odd.items.at(0), "/rtl"), "true");
  EXPECT_EQ(written(odd.items.at(0), "/logicalOrder") + written(odd.items.at(0), "/bidiLevel"), "31");
}

TEST(PaintRunPiece, TextPrimitiveFields) {
  RunFormattingIn f;
  f.hidden = true;
  // 100 is the neutral scale and is not written; 150 further down is.
  f.horizontal_scale = 100.0;
  f.letter_spacing = 1.5;
  f.emboss = true;
  f.emphasis_mark = "dot";
  RunPiece piece = hi_piece(f);
  piece.text = "";
  piece.clip_to_extent = true;
  piece.word_spacing = 2.5;
  PieceOutput out;
  paintRunPiece(out.list, piece);
  ASSERT_EQ(kinds_of(out.items), (std::vector<std::string>{"text", "decoration:underline"}));
  const auto& text = out.items[0];
  EXPECT_EQ(written(text, "/text"), "\"\"");
  EXPECT_EQ(written(text, "/hidden"), "true");
  EXPECT_EQ(written(text, "/horizontalScale"), "<absent>");
  EXPECT_EQ(written(text, "/letterSpacing") + written(text, "/wordSpacing"), "1.52.5");
  EXPECT_EQ(written(text, "/textShadow") + written(text, "/emphasisMark"), "\"emboss\"\"dot\"");
  EXPECT_EQ(written(text, "/paintClip"), R"({"w":40,"x":10})");
  // The formatting asks for no underline, yet a dotted one follows the text.
  EXPECT_EQ(written(out.items[1], "/dotted"), "true");
  f.horizontal_scale = 150.0;
  PieceOutput scaled;
  paintRunPiece(scaled.list, hi_piece(f));
  EXPECT_EQ(written(scaled.items[0], "/horizontalScale"), "150");
}

TEST(RunUnderlineDecoration, FormsAndStyles) {
  struct Case {
    const char* name;
    std::string underline;  // JSON
    std::optional<double> size;
    const char* expected;   // "y h dashed dotted color", or "none"
  };
  // The bar sits 3 below the baseline of 100 at 16 px and 6 below at 32 px, with its thickness
  // doubling from 1 to 2. An object without a style draws a plain bar, a colour that cannot be
  // resolved becomes black, and false, null or a bare string draws nothing.
  const Case cases[] = {
      {"true 12pt", "true", 12.0, "103 1 false false #000000"},
      {"true 24pt", "true", 24.0, "106 2 false false #000000"},
      {"no size", "true", std::nullopt, "103 1 false false #000000"},
      {"style none", R"({"style":"none"})", 12.0, "none"},
      {"dotDotDash", R"({"style":"dotDotDash"})", 12.0, "103 1 true false #000000"},
      {"dash", R"({"style":"dash"})", 12.0, "103 1 true false #000000"},
      {"dotted", R"({"style":"dotted"})", 12.0, "103 1 false true #000000"},
      {"double plain", R"({"style":"double"})", 12.0, "103 1 false false #000000"},
      {"words solid", R"({"style":"words"})", 12.0, "103 1 false false #000000"},
      {"own colour", R"({"color":"red"})", 12.0, "103 1 false false #ff0000"},
      {"own colour in digits", R"({"color":"00B050"})", 12.0, "103 1 false false #00B050"},
      {"own colour unreadable", R"({"color":"auto"})", 12.0, "103 1 false false #000000"},
      {"number colour", R"({"color":5})", 12.0, "103 1 false false #000000"},
      {"false", "false", 12.0, "none"},
      {"single text", R"("single")", 12.0, "none"},
      {"null", "null", 12.0, "none"},
  };
  for (const Case& c : cases) {
    RunFormattingIn f;
    f.font_size = c.size;
    auto tree = json::parse_value(c.underline);
    ASSERT_TRUE(tree) << c.name;
    f.underline = tree->root();
    const auto bar = runUnderlineDecoration(f, {}, 0, 100, 10);
    std::string got = "none";
    if (bar)
      got = written(*bar, "/y") + " " + written(*bar, "/h") + " " + (bar->dashed ? "true" : "false") + " " +
            (bar->dotted ? "true" : "false") + " " + bar->color;
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(PaintRunPiece, InsertedRunWithStyleNoneFallsBackToInsertionUnderline) {
  RunFormattingIn f = twelve_points();
  f.is_insertion = true;
  auto tree = json::parse_value(R"({"style":"none"})");
  // Style none suppresses the run's own underline, which lets the insertion's green one through.
  // With a plain true below, the run's own bar replaces the insertion's and is not dashed.
  f.underline = tree->root();
  PieceOutput out;
  paintRunPiece(out.list, hi_piece(f));
  EXPECT_EQ(written(out.items.back(), "/color"), "\"#2e7d32\"");
  f.underline = json::Value(true);
  PieceOutput own;
  paintRunPiece(own.list, hi_piece(f));
  EXPECT_EQ(kinds_of(own.items), (std::vector<std::string>{"decoration:highlight", "text", "decoration:underline"}));
  EXPECT_EQ(written(own.items.back(), "/dashed"), "<absent>");
}

TEST(PaintRunPiece, OutputBudgetStopsALoopOfPieces) {
  RunFormattingIn f;
  // The digits of the ids come to 9000 bytes, repeated on the comment mark and the text, so about
  // 56 calls would use up the million.
  f.comment_ids = std::vector<std::int64_t>(1000, 123456789);
  std::vector<display::Primitive> items;
  BuildBudget budget(BuildBudget::kMaxPrimitives, 1'000'000);
  PrimitiveList list(items, budget);
  int calls = 0;
  for (; calls < 100000 && !budget.spent(); ++calls) paintRunPiece(list, hi_piece(f));
  EXPECT_TRUE(budget.spent());
  EXPECT_LT(calls, 100);
  EXPECT_EQ(budget.failure()->message(), "display list too large: over 1000000 bytes of primitives");
  const std::size_t kept = items.size();
  paintRunPiece(list, hi_piece(f));
  EXPECT_EQ(items.size(), kept);
}

TEST(PaintRunPiece, RealCapStopsRepeatedMegabyteText) {
  const std::string text(1 << 20, 'a');
  RunFormattingIn f;
  std::vector<display::Primitive> items;
  BuildBudget budget;
  PrimitiveList list(items, budget);
  int calls = 0;
  for (; calls < 2000 && !budget.spent(); ++calls) {
    RunPiece piece = hi_piece(f);
    piece.text = text;
    paintRunPiece(list, piece);
  }
  EXPECT_TRUE(budget.spent());
  // At 1 MiB a call, 1024 calls make 1 GiB; the two bounds hold the default cap close to that.
  EXPECT_GT(calls, 1000);
  EXPECT_LT(calls, 1030);
}

}  // namespace
}  // namespace qo::display_builder
