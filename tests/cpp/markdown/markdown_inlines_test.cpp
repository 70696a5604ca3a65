// Inline Markdown: text escapes, marks, links with the link check and its href encoding,
// images, note references, breaks and tracked changes.
#include "edit/markdown/markdown_inlines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markdown_builders.h"

namespace qo::markdown {
namespace {

using testing::inline_of;
using testing::line_break;
using testing::linked;
using testing::marked;
using testing::text;
namespace s = qo::structured;

// The notices are views that are read after the state in render_inlines is gone, so their text has
// to outlive that state.
struct RenderedInlines {
  std::string markdown;
  std::vector<std::string_view> notices;
};

RenderedInlines render_inlines(const std::vector<s::Inline>& inlines) {
  MarkdownState state;
  // 1,048,576 is far above what these cases produce, so the budget does not cut them;
  // StopAtTheBudget covers that.
  state.limit = 1 << 20;
  // The inlines have to be rendered first, because that call is what fills the pending notices
  // read on the next line.
  RenderedInlines out{markdown_inlines(state, inlines), {}};
  for (const Notice notice : state.pending_notices) out.notices.push_back(notice_message(notice));
  return out;
}

TEST(MarkdownEscapeText, Cases) {
  // An ampersand is escaped only where a reference could start, before a letter or "#", so "a & b"
  // and "end&" stay as they are. A final "!" is escaped because the next inline may open with "["
  // and turn the pair into an image. Block starts such as "# 1." are left alone here. In the long
  // texts the "*" sits at offset 31 and the "_" at 48, and the three bytes of U+2028 take offsets
  // 31 to 33.
  const struct {
    std::string_view input;
    std::string_view expect;
  } cases[] = {
      {"a*b_c", "a\\*b\\_c"},
      {"AT&T", "AT\\&T"},
      {"a & b", "a & b"},
      {"a&#1;", "a\\&#1;"},
      {"end&", "end&"},
      {"Wow!", "Wow\\!"},
      {"!a", "!a"},
      {"a < b & c", "a \\< b & c"},
      {"<>[]\\`|~", "\\<\\>\\[\\]\\\\\\`\\|\\~"},
      {"# 1. + - = \t", "# 1. + - = \t"},
      {"a\nb\rc\u2028d\u2029e", "a b c d e"},
      // Long texts, read in blocks: bytes to look at in the first, a later and the last block, a
      // line separator across a block's end, and plain blocks between.
      {"0123456789abcdef0123456789abcde*0123456789abcdef_", "0123456789abcdef0123456789abcde\\*0123456789abcdef\\_"},
      {"[0123456789abcdef0123456789abcd\u2028ef0123456789abcdef0123456789abcdef|",
       "\\[0123456789abcdef0123456789abcd ef0123456789abcdef0123456789abcdef\\|"},
      {"caf\u00e9 na\u00efve r\u00e9sum\u00e9 \u2014 plain words & more`", "caf\u00e9 na\u00efve r\u00e9sum\u00e9 \u2014 plain words & more\\`"},
  };
  for (const auto& c : cases) EXPECT_EQ(markdown_escape_text(c.input), c.expect) << c.input;
}

TEST(MarkdownInlines, MarksBreaksNotesImagesAndRevisions) {
  const s::FormattingMark bold{s::BoldMark{}};
  const s::FormattingMark italic{s::ItalicMark{}};
  const s::FormattingMark hidden{s::HiddenMark{}};
  // Without alternative text the image is labelled "image"; given text is escaped, so its "]"
  // cannot close the label early.
  s::Inline image = inline_of(s::ImageInline{});
  s::Inline image_alt = inline_of(s::ImageInline{"a]b", std::nullopt, std::nullopt, std::nullopt});
  s::Inline inserted = text("new");
  inserted.revisions = {{s::RevisionKind::Insertion, "1", "A", std::nullopt}};
  s::Inline moved = text("x");
  moved.revisions = {{s::RevisionKind::MoveFrom, std::nullopt, std::nullopt, std::nullopt}};
  // The first revision becomes the innermost tag and the second wraps it. The quotes and "<" check
  // the escaping inside attribute values.
  s::Inline nested = text("x");
  nested.revisions = {{s::RevisionKind::Insertion, std::nullopt, "a\"<", "d'"},
                      {s::RevisionKind::MoveTo, std::nullopt, std::nullopt, std::nullopt}};
  s::Inline link_in_insertion = linked("x", "http://a");
  link_in_insertion.revisions = {{s::RevisionKind::Insertion, std::nullopt, std::nullopt, std::nullopt}};
  s::Inline control = inline_of(s::ControlInline{s::ControlMetadata{}, {linked("x", "https://a")}});
  // Only a field's result is rendered, not its instruction; a missing result gives no text and no
  // notice.
  s::Inline field = inline_of(s::FieldInline{"PAGE", "", {s::InlineResult{{text("7")}}}, false, false});
  s::Inline missing_field = inline_of(s::FieldInline{"PAGE", "", {s::MissingResult{}}, false, false});
  // The name goes into an HTML comment, where "--" has to be broken up as "- -". The alternative
  // text follows the comment as ordinary escaped text.
  s::Inline unsupported = inline_of(s::UnsupportedInline{"w:x--y", "alt*"});
  // A tab is white space, so its bold mark is expected to leave no asterisks.
  s::Inline bold_tab = inline_of(s::TabInline{});
  bold_tab.marks = {{bold}};

  // Marks go inside the white space at the edges, since Markdown does not open emphasis before a
  // space: " \n*b* " in bold becomes two spaces, the marked text, then one space. White space
  // alone gets neither marks nor the hidden-text notice. Tags nest in a fixed order whatever the
  // order of the marks, as the two bold and italic rows show. In a link title "&" is escaped even
  // before a space, unlike in text. Two refused links give one notice.
  const struct {
    std::vector<s::Inline> inlines;
    std::string_view expect;
    std::vector<std::string_view> notices;
  } cases[] = {
      {{marked("  bold  ", {bold})}, "  **bold**  ", {}},
      {{marked("   ", {bold})}, "   ", {}},
      {{marked("   ", {hidden})}, "   ", {}},
      {{marked("x", {hidden})}, "x", {"Hidden text is rendered as visible text."}},
      {{marked("x", {bold, italic})}, "***x***", {}},
      {{text("a_"), marked(" \n*b* ", {bold, hidden}), marked("c!", {italic})},
       "a\\_  **\\*b\\*** *c\\!*", {"Hidden text is rendered as visible text."}},
      {{marked("x", {italic, bold})}, "***x***", {}},
      {{marked("x", {s::FormattingMark{s::UnderlineMark{"single"}}, s::FormattingMark{s::StrikeMark{}},
                     s::FormattingMark{s::SubscriptMark{}}, s::FormattingMark{s::SuperscriptMark{}}})},
       "<sup><sub>~~<u>x</u>~~</sub></sup>", {}},
      {{bold_tab}, "\t", {}},
      {{text("a"), line_break(), text("b")}, "a\\\nb", {}},
      {{line_break(s::BreakKind::Page), line_break(s::BreakKind::Column)},
       "<!-- docx-break: page --><!-- docx-break: column -->", {}},
      {{inline_of(s::NoteReferenceInline{s::NoteKind::Footnote, "7", std::nullopt}),
        inline_of(s::NoteReferenceInline{s::NoteKind::Endnote, "a b", std::nullopt})},
       "[^fn-7][^en-a-b]", {}},
      {{inline_of(s::CommentReferenceInline{"1", std::nullopt})}, "", {}},
      {{image, image_alt}, "![image]()![a\\]b]()", {}},
      {{inserted}, "<ins data-author=\"A\">new</ins>", {}},
      {{moved}, "<del data-move=\"from\">x</del>", {}},
      {{nested}, "<ins data-move=\"to\"><ins data-author=\"a&quot;&lt;\" data-date=\"d&#39;\">x</ins></ins>", {}},
      {{link_in_insertion}, "<ins>[x](http://a)</ins>", {}},
      {{control}, "[x](https://a)", {}},
      {{field, missing_field}, "7", {}},
      {{unsupported}, "<!-- docx-unsupported: w:x- -y -->alt\\*", {}},
      {{linked("x", "#a b")}, "[x](#a%20b)", {}},
      {{linked("x", "http://a?b&c")}, "[x](http://a?b&amp;c)", {}},
      {{linked("x", "http://a", "say \"hi\" & <b>\\\nnow")}, "[x](http://a \"say \\\"hi\\\" \\& \\<b\\>\\\\ now\")", {}},
      {{linked("x", "javascript:x"), linked("y", "data:y")},
       "xy", {"Link targets other than http, https, mailto and internal anchors are not linked."}},
      {{linked("x", "name")}, "x", {"Link targets other than http, https, mailto and internal anchors are not linked."}},
  };
  for (const auto& c : cases) {
    const RenderedInlines out = render_inlines(c.inlines);
    EXPECT_EQ(out.markdown, c.expect);
    // The expected Markdown labels a failure, as the rows have no names.
    EXPECT_EQ(out.notices, c.notices) << c.expect;
  }
}

TEST(MarkdownLinkTarget, CanonicalFormDecidesAndHrefIsEncoded) {
  // Each decoding pass turns the leading "%25" into "%" and so uses up one "25". After six passes
  // "%23x" is left, and the seventh gives "#x". One more "25" needs an eighth pass, and that
  // target is refused.
  const std::string six = "%" + std::string("252525252525") + "23x";    // seven changing passes
  const std::string seven = "%" + std::string("25252525252525") + "23x";  // eight changing passes
  // The decision is made on the decoded form, but an accepted href keeps its own spelling apart
  // from the encoding of special characters. "&#35;frag" passes because 35 is "#", while
  // "javascript&#58;x" fails because 58 is ":". A leading space does not hide the "#" in " #x",
  // yet it comes out as "%20". A plain "name" has neither an allowed scheme nor a "#", so it is
  // refused.
  const struct {
    std::string href;
    std::optional<std::string_view> expect;
  } cases[] = {
      {"#", "#"},
      {"http://x", "http://x"},
      {"HTTPS://x", "HTTPS://x"},
      {"MAILTO:a@b", "MAILTO:a@b"},
      {" #x", "%20#x"},
      {"&#35;frag", "&#35;frag"},
      {"&#x23;a", "&#x23;a"},
      {"&#0000035;", "&#0000035;"},
      {"&NUM;x", "&NUM;x"},
      {"&numx", "&numx"},
      {"%23a", "%23a"},
      {"#(x)|<y>\\", "#%28x%29%7C%3Cy%3E%5C"},
      {"#a\u00A0b\u0085c\td", "#a%C2%A0b%C2%85c%09d"},
      {"#\u00e9", "#\u00e9"},
      {six, six},
      {seven, std::nullopt},
      {"javascript:x", std::nullopt},
      {"JavaScript:x", std::nullopt},
      {"javascript&#58;x", std::nullopt},
      {"javascript&colon;x", std::nullopt},
      {"java script:x", std::nullopt},
      {"%6Aavascript:x", std::nullopt},
      {"ftp://x", std::nullopt},
      {"name", std::nullopt},
      {"", std::nullopt},
      // 2^32 + 35: a reference past 32 bits is U+FFFD, not a wrapped "#".
      {"&#4294967331;x", std::nullopt},
      {"&#xD800;", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto target = markdown_link_target(c.href);
    if (c.expect) {
      // An assertion rather than an expectation, because the next line reads the optional's value.
      ASSERT_TRUE(target.has_value()) << c.href;
      EXPECT_EQ(*target, *c.expect) << c.href;
    } else {
      EXPECT_FALSE(target.has_value()) << c.href;
    }
  }
  // Names are passed without the ampersand and semicolon. The last check makes sure that the mere
  // beginning of longer names is not taken for a name.
  EXPECT_EQ(markdown_named_reference("NewLine"), U'\n');
  EXPECT_EQ(markdown_named_reference("rbrace"), U'}');
  EXPECT_FALSE(markdown_named_reference("l").has_value());
}

TEST(MarkdownInlines, StopAtTheBudget) {
  MarkdownState state;
  state.limit = 4;
  // "abc" uses 3 of 4; "defgh" would reach 8 and is dropped whole. "i" would still fit, but
  // rendering stops at the first text that does not.
  EXPECT_EQ(markdown_inlines(state, std::vector<s::Inline>{text("abc"), text("defgh"), text("i")}), "abc");
  EXPECT_FALSE(state.within_budget());

  // Leading white space of a heading or list item is not charged.
  MarkdownState heading;
  // The two spaces and the wide space U+3000 cost nothing, so "abc" fills the limit of 3 exactly.
  // Empty text still passes at a full limit, but a space after the text is charged and goes over
  // it.
  heading.limit = 3;
  heading.after_whitespace = true;
  EXPECT_TRUE(markdown_charge_text(heading, "  \u3000abc"));
  EXPECT_EQ(heading.estimate, 3u);
  EXPECT_TRUE(markdown_charge_text(heading, ""));
  EXPECT_FALSE(markdown_charge_text(heading, " "));
}

}  // namespace
}  // namespace qo::markdown
