// Block Markdown: marker lines, paragraphs with line-start escapes, headings, list markers and
// indentation, pipe tables and the HTML tables for everything a pipe table cannot carry, block
// content controls, breaks and field results that span blocks.
#include "edit/markdown/markdown_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/markdown/markdown_html.h"
#include "markdown_builders.h"

namespace qo::markdown {
namespace {

using testing::block_of;
using testing::cell;
using testing::heading;
using testing::inline_of;
using testing::line_break;
using testing::linked;
using testing::list_item;
using testing::paragraph;
using testing::row;
using testing::table;
using testing::text;
namespace s = qo::structured;

// These are the exact texts `notice_message` must return. The tests compare them in full, so a new
// wording has to be changed here as well.
constexpr std::string_view kDeepHeading = "Heading levels deeper than 6 are rendered as level 6.";
constexpr std::string_view kLiteralMarker = "List markers Markdown cannot number are kept as literal text.";
constexpr std::string_view kFieldBlocks = "Field results that span blocks are rendered after their paragraph.";
constexpr std::string_view kHtmlMarker = "List markers without a rendered value are left out of HTML tables.";
constexpr std::string_view kGridColumns = "Skipped grid columns are not rendered in HTML tables.";

struct RenderedBlocks {
  std::string markdown;
  // The views outlive the state inside `render_blocks`, so `notice_message` has to return text
  // that does not belong to that state.
  std::vector<std::string_view> notices;
  std::size_t anchors = 0;
};

// The blocks rendered one after another on one state, as a story renders them.
RenderedBlocks render_blocks(const std::vector<s::Block>& blocks) {
  // One state serves the whole list of blocks. It carries the anchor numbers onward, keeps a
  // repeated notice from being listed twice, and lets a paragraph after a list put in the blank
  // line that ends the list. A fresh state per call makes every case start at anchor 0.
  MarkdownState state;
  // The limit is 1048576, far more than these short cases need, so it does not influence the
  // expected text.
  state.limit = 1 << 20;
  RenderedBlocks out;
  for (const auto& block : blocks) out.markdown += markdown_block(state, block, std::nullopt);
  for (const Notice notice : state.pending_notices) out.notices.push_back(notice_message(notice));
  out.anchors = state.anchors.size();
  return out;
}

// Builds a paragraph with visible text and a field whose result is a list of blocks. Such blocks
// cannot stand inside a line, so they are expected after the paragraph, with anchors of their own.
s::Block field_paragraph(std::vector<s::Block> result) {
  return paragraph(std::vector<s::Inline>{
      text("see"), inline_of(s::FieldInline{"TOC", "", {s::BlocksResult{std::move(result)}}, false, false})});
}

TEST(MarkdownBlocks, ParagraphsHeadingsBreaksAndControls) {
  // The control adds no text, but it does take an anchor: the control gets 0 and its two
  // paragraphs get 1 and 2.
  s::Block control = block_of(s::ControlBlock{{}, std::nullopt, {paragraph("a"), paragraph("b")}});
  // Text that would start a list, heading or code block is escaped, so `12)` with a tab becomes
  // `12\)`, while `1.5 m` stays. A line break in a paragraph starts a new line that needs the same
  // escape; a heading must stay on one line and uses `<br>`. Heading levels count from 0, so 5
  // gives six marks and 7 is held at six with one notice, even for two such headings. Double
  // hyphens in a comment are spaced out, as they could otherwise end it early.
  const struct {
    std::vector<s::Block> blocks;
    std::string_view expect;
    std::vector<std::string_view> notices;
  } cases[] = {
      {{paragraph("Hello")}, "<!-- docx-export:0 -->\nHello\n\n", {}},
      {{paragraph("1. a")}, "<!-- docx-export:0 -->\n1\\. a\n\n", {}},
      {{paragraph("12)\tb")}, "<!-- docx-export:0 -->\n12\\)\tb\n\n", {}},
      {{paragraph("1.5 m")}, "<!-- docx-export:0 -->\n1.5 m\n\n", {}},
      {{paragraph("# x")}, "<!-- docx-export:0 -->\n\\# x\n\n", {}},
      {{paragraph("    code")}, "<!-- docx-export:0 -->\n\\    code\n\n", {}},
      {{paragraph({text("a"), line_break(), text("- b")})}, "<!-- docx-export:0 -->\na\\\n\\- b\n\n", {}},
      {{paragraph(std::vector<s::Inline>{})}, "<!-- docx-export:0 -->\n\n\n", {}},
      {{heading(0, {text("  Title"), line_break(), text("x")})}, "<!-- docx-export:0 -->\n# Title<br>x\n\n", {}},
      {{heading(5, {text("x")})}, "<!-- docx-export:0 -->\n###### x\n\n", {}},
      {{heading(7, {text("x")}), heading(7, {text("y")})},
       "<!-- docx-export:0 -->\n###### x\n\n<!-- docx-export:1 -->\n###### y\n\n", {kDeepHeading}},
      {{block_of(s::SectionBreakBlock{1, s::SectionBreakKind::OddPage})},
       "<!-- docx-export:0 -->\n<!-- docx-section-break: oddPage -->\n\n", {}},
      {{block_of(s::BreakBlock{s::BreakKind::Column})}, "<!-- docx-export:0 -->\n<!-- docx-break: column -->\n\n", {}},
      {{block_of(s::UnsupportedBlock{"w:a--->b"})}, "<!-- docx-export:0 -->\n<!-- docx-unsupported: w:a- - -&gt;b -->\n\n", {}},
      {{control}, "<!-- docx-export:0 -->\n<!-- docx-export:1 -->\na\n\n<!-- docx-export:2 -->\nb\n\n", {}},
      {{field_paragraph({paragraph("r1"), paragraph("r2")})},
       "<!-- docx-export:0 -->\nsee\n\n<!-- docx-export:1 -->\nr1\n\n<!-- docx-export:2 -->\nr2\n\n", {kFieldBlocks}},
  };
  for (const auto& c : cases) {
    const RenderedBlocks out = render_blocks(c.blocks);
    EXPECT_EQ(out.markdown, c.expect);
    EXPECT_EQ(out.notices, c.notices) << c.expect;
  }
}

TEST(MarkdownBlocks, ListMarkersIndentationAndTheBlankLineAfterAList) {
  // Markers of up to nine digits followed by a dot or parenthesis stay as they are, leading zeros
  // included. Ten digits, letters and Roman numerals become a bullet with the marker as escaped
  // text and a notice. A bullet or empty marker gives a plain bullet without notice, while an
  // unresolved or hidden one is reported. Each level indents by four spaces, so level 2 puts eight
  // before both the anchor comment and the item. The blank line after a list appears once a
  // paragraph follows.
  const struct {
    std::vector<s::Block> blocks;
    std::string_view expect;
    std::vector<std::string_view> notices;
  } cases[] = {
      {{list_item("1.", "a"), list_item("2.", "b"), list_item("3.", "c"), paragraph("p")},
       "<!-- docx-export:0 -->\n1. a\n<!-- docx-export:1 -->\n2. b\n<!-- docx-export:2 -->\n3. c\n"
       "\n<!-- docx-export:3 -->\np\n\n",
       {}},
      {{list_item("a.", "x", 2)}, "        <!-- docx-export:0 -->\n        - a. x\n", {kLiteralMarker}},
      {{list_item("iv.", "x")}, "<!-- docx-export:0 -->\n- iv. x\n", {kLiteralMarker}},
      {{list_item("(iv)", "x")}, "<!-- docx-export:0 -->\n- (iv) x\n", {kLiteralMarker}},
      {{list_item("a*)", "x")}, "<!-- docx-export:0 -->\n- a\\*) x\n", {kLiteralMarker}},
      {{list_item("3)", "x")}, "<!-- docx-export:0 -->\n3) x\n", {}},
      {{list_item("0010.", "x")}, "<!-- docx-export:0 -->\n0010. x\n", {}},
      {{list_item("1234567890.", "x")}, "<!-- docx-export:0 -->\n- 1234567890. x\n", {kLiteralMarker}},
      {{list_item("\u2022", "x", 0, "bullet")}, "<!-- docx-export:0 -->\n- x\n", {}},
      {{list_item("", "x")}, "<!-- docx-export:0 -->\n- x\n", {}},
      {{list_item(std::nullopt, "x")}, "<!-- docx-export:0 -->\n- x\n", {"Unresolved list markers are rendered as bullets."}},
      {{list_item("1.", "x", 0, "decimal", true)}, "<!-- docx-export:0 -->\n- x\n", {"Hidden list markers are rendered as bullets."}},
  };
  for (const auto& c : cases) {
    const RenderedBlocks out = render_blocks(c.blocks);
    EXPECT_EQ(out.markdown, c.expect);
    EXPECT_EQ(out.notices, c.notices) << c.expect;
  }
}

TEST(MarkdownBlocks, PipeTables) {
  // This puts a pipe inside an HTML comment. It has to be escaped there too, because a pipe table
  // splits its cells before it looks at comments.
  s::Inline raw_pipe = inline_of(s::UnsupportedInline{"a|b", std::nullopt});
  // The first row always serves as the header, so even a table with one row gets the `---` line.
  // Line breaks become `<br>`, since a row must stay on one line, and pipes are escaped in text
  // and in link titles. The table takes the first anchor and its paragraphs the next ones; an
  // empty cell takes none.
  const struct {
    s::Block table;
    std::string_view expect;
  } cases[] = {
      {table({row({cell({paragraph("a")}), cell({paragraph("b")})}),
              row({cell({paragraph("c")}), cell({})})}),
       "<!-- docx-export:0 -->\n| <!-- docx-export:1 -->a | <!-- docx-export:2 -->b |\n| --- | --- |\n"
       "| <!-- docx-export:3 -->c |  |\n\n"},
      {table({row({cell({paragraph({text("x|y"), line_break(), raw_pipe})})})}),
       "<!-- docx-export:0 -->\n| <!-- docx-export:1 -->x\\|y<br><!-- docx-unsupported: a\\|b --> |\n| --- |\n\n"},
      {table({row({cell({paragraph({linked("1. a", "http://x", "t|u")})})})}),
       "<!-- docx-export:0 -->\n| <!-- docx-export:1 -->[1. a](http://x \"t\\|u\") |\n| --- |\n\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(render_blocks({c.table}).markdown, c.expect);
}

TEST(MarkdownBlocks, TablesAPipeTableCannotCarryAreHtml) {
  s::TableRow skipping = row({cell({paragraph("a")})});
  // A row that starts one grid column in cannot be shown as a pipe row, so this alone turns the
  // table into HTML. The skipped column is lost, which the notice reports once for two such
  // tables.
  skipping.grid_before = 1;
  s::Inline image = inline_of(s::ImageInline{});
  s::Block nested = table({row({cell({paragraph("n")})})});
  const s::FormattingMark bold{s::BoldMark{}};
  // A bold space keeps its `<strong>` tags in HTML, where tags may enclose plain white space.
  s::Inline spaced = testing::marked(" ", {bold});
  // Spans, header cells, several blocks in a cell and nested tables all lead to HTML. A cell with
  // row span 0 is covered from above and is left out, though the span of 3 is written as given.
  // Text is escaped as HTML: `<` becomes `&lt;`, a space in a link target becomes `%20`, and the
  // note id `<1>` turns into `-1-`. A heading at level 8 is held at `h6` without the notice that
  // the Markdown form gives. Field results stay inside their cell, after the paragraph.
  const struct {
    std::vector<s::Block> blocks;
    std::string_view expect;
    std::vector<std::string_view> notices;
  } cases[] = {
      {{table({row({cell({paragraph("h")}, 2)}, true), row({cell({paragraph("a")}), cell({paragraph("b")})})})},
       "<!-- docx-export:0 -->\n<table>\n<tr><th colspan=\"2\"><!-- docx-export:1 --><p>h</p></th></tr>\n"
       "<tr><td><!-- docx-export:2 --><p>a</p></td><td><!-- docx-export:3 --><p>b</p></td></tr>\n</table>\n\n",
       {}},
      {{table({row({cell({paragraph("a")}, 1, 3)}), row({cell({}, 1, 0), cell({paragraph("b")})})})},
       "<!-- docx-export:0 -->\n<table>\n<tr><td rowspan=\"3\"><!-- docx-export:1 --><p>a</p></td></tr>\n"
       "<tr><td><!-- docx-export:2 --><p>b</p></td></tr>\n</table>\n\n",
       {}},
      {{table({skipping}), table({skipping})},
       "<!-- docx-export:0 -->\n<table>\n<tr><td><!-- docx-export:1 --><p>a</p></td></tr>\n</table>\n\n"
       "<!-- docx-export:2 -->\n<table>\n<tr><td><!-- docx-export:3 --><p>a</p></td></tr>\n</table>\n\n",
       {kGridColumns}},
      {{table({row({cell({paragraph("a"), paragraph({text("a < b & c"), line_break(), line_break(s::BreakKind::Page), image})})})})},
       "<!-- docx-export:0 -->\n<table>\n<tr><td><!-- docx-export:1 --><p>a</p><!-- docx-export:2 -->"
       "<p>a &lt; b &amp; c<br><!-- docx-break: page --><img alt=\"image\"></p></td></tr>\n</table>\n\n",
       {}},
      {{table({row({cell({list_item("1.", "x"), list_item("1.", "y", 0, "decimal", true), heading(8, {text("h")})})})})},
       "<!-- docx-export:0 -->\n<table>\n<tr><td><!-- docx-export:1 --><p>1. x</p><!-- docx-export:2 --><p>y</p>"
       "<!-- docx-export:3 --><h6>h</h6></td></tr>\n</table>\n\n",
       {kHtmlMarker}},
      {{table({row({cell({nested})})})},
       "<!-- docx-export:0 -->\n<table>\n<tr><td><!-- docx-export:1 --><table>\n<tr><td><!-- docx-export:2 -->"
       "<p>n</p></td></tr>\n</table>\n</td></tr>\n</table>\n\n",
       {}},
      {{table({row({cell({paragraph({spaced, linked("x", "#a b", "\"t\""), inline_of(s::NoteReferenceInline{s::NoteKind::Endnote, "<1>", std::nullopt})})}, 2)})})},
       "<!-- docx-export:0 -->\n<table>\n<tr><td colspan=\"2\"><!-- docx-export:1 --><p><strong> </strong>"
       "<a href=\"#a%20b\" title=\"&quot;t&quot;\">x</a><sup>[en--1-]</sup></p></td></tr>\n</table>\n\n",
       {}},
      {{table({row({cell({field_paragraph({paragraph("r")}), block_of(s::BreakBlock{s::BreakKind::Page})})})})},
       "<!-- docx-export:0 -->\n<table>\n<tr><td><!-- docx-export:1 --><p>see</p><!-- docx-export:2 --><p>r</p>"
       "<!-- docx-export:3 --><!-- docx-break --></td></tr>\n</table>\n\n",
       {kFieldBlocks}},
      {{table({})}, "<!-- docx-export:0 -->\n<table>\n</table>\n\n", {}},
  };
  for (const auto& c : cases) {
    // Rendering each case with its own state keeps anchors and notices from one table out of the
    // next.
    const RenderedBlocks out = render_blocks(c.blocks);
    EXPECT_EQ(out.markdown, c.expect);
    EXPECT_EQ(out.notices, c.notices) << c.expect;
  }
}

TEST(MarkdownBlocks, LineStartEscapes) {
  // A marker needs a space, a tab or the end of the line after it, so `+` alone is escaped and
  // `1.a` is not. Ten digits are too many for a list number and stay untouched. Four leading
  // spaces would start a code block, while three are harmless. The last case shows that the escape
  // applies after each hard break, and that a line with nothing but its break is left alone.
  const struct {
    std::string_view input;
    std::string_view expect;
  } cases[] = {
      {"", ""},
      {"1. a", "1\\. a"},
      {"123456789) a", "123456789\\) a"},
      {"1234567890. a", "1234567890. a"},
      {"1.a", "1.a"},
      {"- a", "\\- a"},
      {"=", "\\="},
      {"+", "\\+"},
      {"    x", "\\    x"},
      {"   x", "   x"},
      {"a\\\n# b\\\n\\\n2. c", "a\\\n\\# b\\\n\\\n2\\. c"},
  };
  for (const auto& c : cases) EXPECT_EQ(markdown_escape_line_starts(c.input), c.expect) << c.input;
}

}  // namespace
}  // namespace qo::markdown
