/*
 * Checks the small functions behind run painting, one at a time and with no shared state: font and
 * colour text, field text, width estimates, border comparison, link and drawing metadata, and font
 * chain keys. Tables of inputs drive the plain lookups. Functions that fill metadata are called
 * twice on the same object, to show what a second call overwrites and what it leaves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/unicode_case.h"
#include "layout/display_list/builder/text_runs/link_drawing_metadata.h"
#include "layout/display_list/builder/text_runs/run_text_helpers.h"
#include "layout/display_list/builder/text_runs/structural_revision.h"
#include "layout/display_list/primitive_json.h"
#include "text/font_chain_key.h"

namespace qo::display_builder {
namespace {

using build_input::BorderEdgeIn;
using build_input::FieldRunIn;
using build_input::ParaBordersIn;
using build_input::RunFormattingIn;

TEST(CssFontShorthand, WordsSizeAndFamily) {
  struct Case {
    const char* name;
    RunFormattingIn formatting;
    const char* font;
  };
  const auto with = [](auto set) {
    RunFormattingIn f;
    set(f);
    return f;
  };
  // Points become px by 96 / 72, rounded to three decimals: the default 11 points give 14.667, and
  // 7.3 give 9.733. Superscript scales by 0.75 and adding subscript does not scale again, so 10
  // points become 13.333 * 0.75 = 10. A tiny negative size rounds to zero and must print without a
  // minus sign. The family is inserted as it stands, even empty or with commas.
  const Case cases[] = {
      {"nothing set", {}, "400 14.667px Calibri, sans-serif"},
      {"bold 12", with([](auto& f) { f.bold = true, f.font_size = 12.0; }), "700 16px Calibri, sans-serif"},
      {"italic small caps arial",
       with([](auto& f) { f.italic = true, f.small_caps = true, f.font_family = "Arial"; }),
       "italic small-caps 400 14.667px Arial, sans-serif"},
      {"all three words in order",
       with([](auto& f) { f.italic = true, f.small_caps = true, f.bold = true; }),
       "italic small-caps 700 14.667px Calibri, sans-serif"},
      {"superscript", with([](auto& f) { f.superscript = true; }), "400 11px Calibri, sans-serif"},
      {"both shifts scale once", with([](auto& f) { f.superscript = true, f.subscript = true, f.font_size = 10.0; }),
       "400 10px Calibri, sans-serif"},
      {"7.3 points", with([](auto& f) { f.font_size = 7.3; }), "400 9.733px Calibri, sans-serif"},
      {"negative zero", with([](auto& f) { f.font_size = -0.0001; }), "400 0px Calibri, sans-serif"},
      {"negative", with([](auto& f) { f.font_size = -12.0; }), "400 -16px Calibri, sans-serif"},
      {"empty family kept", with([](auto& f) { f.font_family = "", f.font_size = 12.0; }), "400 16px , sans-serif"},
      {"family unquoted", with([](auto& f) { f.font_family = "Times New Roman, x"; }),
       "400 14.667px Times New Roman, x, sans-serif"},
  };
  for (const Case& c : cases) EXPECT_EQ(cssFontShorthand(c.formatting), c.font) << c.name;
}

TEST(RunTextColorAndEffect, FirstRuleThatHolds) {
  RunFormattingIn plain;
  EXPECT_EQ(runTextColor(plain), "#000000");
  EXPECT_EQ(runTextEffect(plain), std::nullopt);
  RunFormattingIn linked;
  linked.hyperlink.emplace();
  EXPECT_EQ(runTextColor(linked), "#0563c1");
  linked.hyperlink->no_default_style = true;
  EXPECT_EQ(runTextColor(linked), "#000000");
  // Colours as documents write them: names and bare digits resolve, "auto" and unknown words
  // fall to the next rule.
  linked.color = "Red";
  EXPECT_EQ(runTextColor(linked), "#ff0000");
  linked.color = "auto";
  EXPECT_EQ(runTextColor(linked), "#000000");
  // With the link style back on, an unknown colour word falls to the link colour instead of black.
  linked.hyperlink->no_default_style = false;
  linked.color = "mauve";
  EXPECT_EQ(runTextColor(linked), "#0563c1");
  linked.color = "C00000";
  EXPECT_EQ(runTextColor(linked), "#C00000");
  linked.is_deletion = true;
  EXPECT_EQ(runTextColor(linked), "#c62828");
  RunFormattingIn effects;
  effects.text_shadow = true;
  EXPECT_EQ(runTextEffect(effects), "shadow");
  // Earlier effects stay set, so each new result shows that the later flag ranks higher.
  effects.imprint = true;
  EXPECT_EQ(runTextEffect(effects), "imprint");
  effects.emboss = true;
  EXPECT_EQ(runTextEffect(effects), "emboss");
}

TEST(FieldDisplayText, PageFactsByExactType) {
  struct Case {
    const char* type;
    std::optional<std::string_view> label;
    const char* shown;
  };
  // A label wins over the page number, even an empty one; without a label the number 12 is shown.
  // Type names match by exact case, so page and NumPages take the fallback text.
  const Case cases[] = {
      {"PAGE", "iv", "iv"},   {"PAGE", std::nullopt, "12"}, {"PAGE", "", ""},
      {"page", "iv", "fb"},   {"NUMPAGES", "iv", "30"},     {"NumPages", std::nullopt, "fb"},
      {"DATE", std::nullopt, "fb"},
  };
  for (const Case& c : cases) {
    FieldRunIn field;
    field.field_type = c.type;
    field.fallback = "fb";
    EXPECT_EQ(fieldDisplayText(field, FieldPageFacts{c.label, 12, 30}), c.shown) << c.type;
  }
  EXPECT_EQ(fieldDisplayText(FieldRunIn{}, FieldPageFacts{}), "");
}

TEST(IsFloatingWrap, ExactNames) {
  for (const char* wrap : {"square", "tight", "through", "behind", "inFront"}) EXPECT_TRUE(isFloatingWrap(wrap));
  for (const char* wrap : {"inline", "topAndBottom", "none", "Square", "infront", ""})
    EXPECT_FALSE(isFloatingWrap(wrap)) << wrap;
  EXPECT_FALSE(isFloatingWrap(std::nullopt));
}

TEST(EstimateRunWidth, OneEmPerCharacter) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<double> size, letter_spacing, scale;
    bool all_caps;
    double width;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Width is characters times px size: 3 * 16 = 48. Letter spacing adds 2 per character, 48 + 6 =
  // 54, and a scale of 50 halves the result. Values out of range or NaN are ignored, not clamped.
  // Sharp s upper-cases to two letters, so with the a it counts three.
  const Case cases[] = {
      {"plain", "abc", 12.0, {}, {}, false, 48},
      {"letter spacing", "abc", 12.0, 2.0, {}, false, 54},
      {"half scale", "abc", 12.0, {}, 50.0, false, 24},
      {"scale above 600 dropped", "abc", 12.0, {}, 700.0, false, 48},
      {"spacing above 1000 dropped", "abc", 12.0, 1001.0, {}, false, 48},
      {"spacing NaN dropped", "abc", 12.0, nan, {}, false, 48},
      {"size zero takes default", "abc", 0.0, {}, {}, false, 40},
      {"empty", "", 12.0, {}, {}, false, 0},
      {"all caps sharp s counts two", "\xC3\x9F" "a", 12.0, {}, {}, true, 48},
      {"astral character counts one", "\xF0\x9F\x98\x80", 12.0, {}, {}, false, 16},
  };
  for (const Case& c : cases) {
    RunFormattingIn f;
    f.font_size = c.size;
    f.letter_spacing = c.letter_spacing;
    f.horizontal_scale = c.scale;
    if (c.all_caps) f.all_caps = true;
    // The 10 is the size in points used when the run's own is zero: 10 points are 13.333 px, and
    // three characters give 40.
    EXPECT_DOUBLE_EQ(estimateRunWidth(c.text, f, 10), c.width) << c.name;
  }
}

// The count can grow because one character may map to several: U+00DF becomes SS and U+FB03
// becomes FFI.
TEST(UpperCaseCount, FullMappingOfEachCharacterAlone) {
  EXPECT_EQ(upper_case_character_count("abc"), 3u);
  EXPECT_EQ(upper_case_character_count("\xC3\x9F"), 2u);      // U+00DF
  EXPECT_EQ(upper_case_character_count("\xEF\xAC\x83"), 3u);  // U+FB03
  EXPECT_EQ(upper_case_character_count("\xCE\xA3"), 1u);      // U+03A3
}

TEST(ParagraphBordersEqual, FiveEdgesWithoutSpaceOrBar) {
  BorderEdgeIn single{"#000", "single", 1.0, 4.0};
  ParaBordersIn a;
  a.top = single;
  a.bottom = single;
  ParaBordersIn b = a;
  // Neither a different space nor an extra bar edge counts as a difference, but the width changed
  // below does.
  b.top->space = 9.0;
  b.bar = single;
  EXPECT_TRUE(paragraphBordersEqual(&a, &b));
  b.bottom->width = 2.0;
  EXPECT_FALSE(paragraphBordersEqual(&a, &b));
  EXPECT_FALSE(paragraphBordersEqual(&a, nullptr));
  // Two missing border sets are unequal, unlike two missing edges further down, which are equal.
  EXPECT_FALSE(paragraphBordersEqual(nullptr, nullptr));
  // NaN differs from itself, so an edge with such a width does not even equal itself.
  BorderEdgeIn nan_width = single;
  nan_width.width = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(borderEdgeEqual(nan_width, nan_width));
  EXPECT_TRUE(borderEdgeEqual(std::nullopt, std::nullopt));
  EXPECT_FALSE(borderEdgeEqual(single, std::nullopt));
}

TEST(SafeLinkHref, KeepsSafeAndRelativeRefusesOtherSchemes) {
  // Scheme names match in either case, and a colon after a slash or question mark belongs to a
  // relative path. The kept text comes back unchanged, leading blank included.
  for (const char* kept : {"https://x.test/a b", "MAILTO:x", "a/b:c", ":x", "tel:1", "FTP://x", "relative/path",
                           "a?b:c", " http://x"})
    EXPECT_EQ(safeLinkHref(std::string(kept)), std::string(kept)) << kept;
  // Blanks, tabs and line breaks do not hide a scheme: the second entry is still read as a data
  // link.
  for (const char* refused : {"javascript:alert(1)", " \tda\nta:x", "fi\rle:x", "JavaScript:x", "data:x"})
    EXPECT_EQ(safeLinkHref(std::string(refused)), std::nullopt) << refused;
  EXPECT_EQ(safeLinkHref(std::string("   ")), std::nullopt);
  EXPECT_EQ(safeLinkHref(std::string(" \t\r\n")), std::nullopt);
  EXPECT_EQ(safeLinkHref(std::string("")), std::nullopt);
  EXPECT_EQ(safeLinkHref(std::nullopt), std::nullopt);
}

TEST(ApplyHyperlinkMetadata, RefusedLinkClearsHrefKeepsTheRest) {
  display::PrimitiveMetadata m;
  // An old value shows that a refused link clears href instead of leaving it alone.
  m.href = "https://old";
  build_input::HyperlinkIn link;
  link.href = " \tdata:x";
  link.tooltip = "tip";
  link.target = "_blank";
  link.history = true;
  link.doc_location = "bm";
  applyHyperlinkMetadata(m, &link, std::nullopt);
  EXPECT_EQ(m.href, std::nullopt);
  EXPECT_EQ(m.tooltip, "tip");
  EXPECT_EQ(m.link_title, "tip");
  EXPECT_EQ(m.link_target, "_blank");
  EXPECT_EQ(m.link_history, true);
  EXPECT_EQ(m.link_doc_location, "bm");
  // Without a link the fallback sets href, and the tooltip from the first call stays.
  applyHyperlinkMetadata(m, nullptr, std::string("https://fallback"));
  EXPECT_EQ(m.href, "https://fallback");
  EXPECT_EQ(m.tooltip, "tip");
}

TEST(RotationDegFromTransform, FirstRotateUpToDeg) {
  struct Case {
    std::optional<std::string> transform;
    double degrees;
  };
  // Angles are brought into one turn: -90 becomes 270, 450 becomes 90 and 360 becomes 0. A missing
  // deg unit or a number that does not parse gives 0.
  const Case cases[] = {
      {"rotate(-90deg)", 270}, {"rotate(450deg)", 90}, {"rotate(360deg)", 0},   {"rotate(30)", 0},
      {"rotate(0.5turn)", 0},  {"rotate( 12.5 deg)", 12.5}, {std::nullopt, 0}, {"scale(2)", 0},
      {"rotate(10) translate(5deg)", 0},  // the number text "10) translate(5" does not parse
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(rotationDegFromTransform(c.transform), c.degrees) << c.transform.value_or("<absent>");
  // These stand outside the table because NaN compares unequal to itself. An infinite angle ends
  // as NaN too.
  EXPECT_TRUE(std::isnan(rotationDegFromTransform("rotate(nandeg)")));
  EXPECT_TRUE(std::isnan(rotationDegFromTransform("rotate(infdeg)")));
}

TEST(TransformHasFlip, SpacesOnlyAndExactCase) {
  // The argument is compared as text with spaces skipped: a tab or -1.0 does not match, though the
  // number is the same.
  EXPECT_TRUE(transformHasFlip("scaleX( -1 )", FlipAxis::X));
  EXPECT_FALSE(transformHasFlip("scaleX(\t-1)", FlipAxis::X));
  EXPECT_FALSE(transformHasFlip("scalex(-1)", FlipAxis::X));
  EXPECT_FALSE(transformHasFlip("scaleX(-1.0)", FlipAxis::X));
  EXPECT_TRUE(transformHasFlip("rotate(3deg) scaleY(-1)", FlipAxis::Y));
  EXPECT_FALSE(transformHasFlip("scaleY(-1)", FlipAxis::X));
  EXPECT_FALSE(transformHasFlip(std::nullopt, FlipAxis::Y));
}

TEST(ApplyDrawingMetadata, FlipsFrameAndRevision) {
  build_input::ImageRunIn image;
  image.width = 10.0004;
  image.height = 20;
  image.flip_h = false;
  image.is_deletion = true;
  display::PrimitiveMetadata m;
  // Without rotation bounds or a transform no content frame is made, and a false flip is left
  // unset.
  applyDrawingMetadata(m, image, 1, 2);
  EXPECT_EQ(m.flip_h, std::nullopt);
  EXPECT_EQ(m.content_frame, std::nullopt);
  ASSERT_TRUE(m.revision);
  EXPECT_EQ(*m.revision, (display::Revision{"", "", "", display::RevisionKind::Del}));

  image.is_insertion = true;
  image.change_revision_id = 12.0;
  image.rotation_bounds.emplace();
  // The transform alone can set the flip, though flip_h is still false.
  image.transform = "scaleX(-1)";
  // Insertion wins when both flags are set. The 1.0004 here and the width of 10.0004 are rounded
  // before they reach the frame.
  applyDrawingMetadata(m, image, 1.0004, 2);
  EXPECT_EQ(m.flip_h, true);
  EXPECT_EQ(m.revision->kind, display::RevisionKind::Ins);
  EXPECT_EQ(m.revision->revision_id, "12");
  ASSERT_TRUE(m.content_frame);
  EXPECT_EQ(*m.content_frame, (display::ContentFrame{display::round_display_number(1),
                                                     display::round_display_number(2),
                                                     display::round_display_number(10),
                                                     display::round_display_number(20)}));
}

TEST(StructuralRevisionMeta, EmptyInfoAndIds) {
  // Empty info still yields a record, with author and id written as empty strings.
  const auto pmark = structuralRevisionMeta({}, display::StructuralRevisionScope::Pmark,
                                            display::StructuralRevisionKind::Del);
  display::PrimitiveMetadata m;
  m.structural_revision = pmark;
  display::RectPrimitive rect;
  rect.metadata = m;
  EXPECT_NE(display::primitive_text(rect).find(
                R"("structuralRevision":{"scope":"pmark","author":"","revisionId":"","kind":"del"})"),
            std::string::npos)
      << display::primitive_text(rect);
  build_input::RevisionInfoIn info;
  info.revision_id = -5;
  EXPECT_EQ(structuralRevisionMeta(info, display::StructuralRevisionScope::Cell, display::StructuralRevisionKind::Merge,
                                   3, 4)
                .revision_id,
            "-5");
  // Zero is a real id and must not turn into an empty string.
  info.revision_id = 0;
  EXPECT_EQ(structuralRevisionMeta(info, display::StructuralRevisionScope::Row, display::StructuralRevisionKind::Ins)
                .revision_id,
            "0");
}

TEST(FontChainKey, FullLowerCaseRootLocale) {
  EXPECT_EQ(text::font_chain_key("Calibri", true, false), "calibri|true|false");
  EXPECT_EQ(text::font_chain_key("Times New Roman", false, true), "times new roman|false|true");
  // A sigma at the end of a word lower-cases to its final form, so the mapping has to look at
  // neighbouring characters.
  EXPECT_EQ(text::font_chain_key("\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3 Sans", false, false),
            "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82 sans|false|false");  // final sigma
  EXPECT_EQ(text::font_chain_key("\xC4\xB0", false, false), "i\xCC\x87|false|false");  // U+0130
  // Blanks around the name are kept, so a padded name gives a different key.
  EXPECT_EQ(text::font_chain_key(" Arial ", false, false), " arial |false|false");
}

}  // namespace
}  // namespace qo::display_builder
