/*
 * Pins down how a base formatting record and an overlay combine, for runs, paragraphs, tables,
 * rows, cells and colours. Most rules are table entries: three setters fill a base, an overlay and
 * the expected record, and run_cases feeds the first two to the merge function. Its longer form
 * also applies the in-place underlay function to the same data, so the two routes cannot drift
 * apart. The entries matter most where a nested record is replaced whole in one kind of formatting
 * but merged field by field in another.
 */
#include "package/reader/styles/formatting_merges.h"

#include <gtest/gtest.h>

#include <functional>

namespace qo::reader {
namespace {

using model::ColorValue;
using model::ParagraphFormatting;
using model::TextFormatting;

// Sets the digits and nothing else. The theme name and the automatic flag stay unset, which
// matters because the merges treat unset fields differently from set ones.
ColorValue formatting_merges_rgb(const char* digits) {
  ColorValue color;
  color.rgb = digits;
  return color;
}

ColorValue theme(const char* name) {
  ColorValue color;
  color.theme_color = name;
  return color;
}

// A record with only the fields the setter fills.
template <typename T, typename Setter>
T with(Setter setter) {
  // Value initialisation leaves plain members zeroed and optionals empty, so a field the setter
  // skips counts as unset in the merge.
  T value{};
  setter(value);
  return value;
}

// A border's colour holds the colour record's fields but its modifiers.
model::BorderSpec border(const char* style, std::optional<ColorValue> color = std::nullopt,
                         std::optional<double> size = std::nullopt) {
  // A border made without a colour or size has them unset, not blank. The table cases rely on this
  // to see the base's colour and size show through.
  return with<model::BorderSpec>([&](auto& b) {
    b.style = style;
    if (color) {
      // Filled by position, so the order here must follow the member order of BorderColor. Colour
      // modifiers such as alpha are dropped at this point, before any merge runs.
      b.color = model::BorderColor{color->rgb, color->theme_color, color->theme_tint,
                                   color->theme_shade, color->auto_color};
    }
    b.size = size;
  });
}

model::Borders top(const model::BorderSpec& border_spec) {
  return with<model::Borders>([&](auto& b) { b.top = border_spec; });
}

model::ShadingProperties fill(const ColorValue& color, std::optional<std::string> pattern = std::nullopt) {
  return with<model::ShadingProperties>([&](auto& s) {
    s.fill = color;
    s.pattern = pattern;
  });
}

model::TabStop tab(double position, const char* alignment) {
  return with<model::TabStop>([&](auto& t) {
    t.position = position;
    t.alignment = alignment;
  });
}

model::TableMeasurement dxa(double value) { return model::TableMeasurement{value, "dxa"}; }

// One rule as three setters, each run on a fresh record. Setters that capture by reference use
// locals of the test, so the cases must be run before that test returns.
template <typename T>
struct MergeCase {
  const char* rule;
  std::function<void(T&)> base;
  std::function<void(T&)> overlay;
  std::function<void(T&)> expected;
};

template <typename T, typename Merge>
void run_cases(const std::vector<MergeCase<T>>& cases, Merge merge) {
  for (const auto& c : cases) {
    T base, overlay, expected;
    c.base(base);
    c.overlay(overlay);
    c.expected(expected);
    // Both sides are passed as present, even when a setter leaves a record empty. Absent sides are
    // covered by FrameCopiesTheOnePresent instead. The rule text is printed on failure, as the
    // records alone would not show which case broke.
    EXPECT_EQ(merge(std::optional<T>(base), std::optional<T>(overlay)), expected) << c.rule;
  }
}

// The same cases, and the underlay of each base under its overlay, which must give the merge.
template <typename T, typename Merge, typename Underlay>
void run_cases(const std::vector<MergeCase<T>>& cases, Merge merge, Underlay underlay) {
  run_cases(cases, merge);
  for (const auto& c : cases) {
    T base, record, expected;
    c.base(base);
    c.overlay(record);
    c.expected(expected);
    // The arguments run opposite to merge: the record to complete comes first and is changed in
    // place, then the base that fills its gaps. It starts as the overlay and must end equal to the
    // merged result.
    underlay(record, base);
    EXPECT_EQ(record, expected) << "underlay: " << c.rule;
  }
}

TEST(FormattingMerges, FrameCopiesTheOnePresent) {
  TextFormatting bold;
  bold.bold = true;
  EXPECT_EQ(merge_run_properties(bold, std::nullopt), bold);
  EXPECT_EQ(merge_run_properties(std::nullopt, bold), bold);
  // Two absent sides must stay absent, not turn into an empty record.
  EXPECT_EQ(merge_run_properties(std::nullopt, std::nullopt), std::nullopt);
  EXPECT_EQ(merge_cell_properties(std::nullopt, std::nullopt), std::nullopt);
}

TEST(FormattingMerges, RunRules) {
  using F = TextFormatting;
  model::UnderlineValue red_single{"single", formatting_merges_rgb("FF0000")};
  // With only the automatic flag set, an overlay colour is ignored: a base of 112233 survives, and
  // over no colour the result has none. Once the same overlay also carries 00FF00, it replaces the
  // base colour whole, including its theme name.
  ColorValue automatic;
  automatic.auto_color = true;
  ColorValue auto_with_rgb = automatic;
  auto_with_rgb.rgb = "00FF00";
  const std::vector<MergeCase<F>> cases = {
      {"explicit false wins", [](F& b) { b.bold = true; }, [](F& o) { o.bold = false; },
       [](F& e) { e.bold = false; }},
      {"unset keeps base", [](F& b) { b.bold = true; }, [](F& o) { o.italic = true; },
       [](F& e) { e.bold = true; e.italic = true; }},
      {"automatic-only colour is ignored", [](F& b) { b.color = formatting_merges_rgb("112233"); },
       [&](F& o) { o.color = automatic; }, [](F& e) { e.color = formatting_merges_rgb("112233"); }},
      {"automatic colour with rgb replaces", [](F& b) { b.color = theme("accent1"); },
       [&](F& o) { o.color = auto_with_rgb; }, [&](F& e) { e.color = auto_with_rgb; }},
      {"underline keeps base colour", [&](F& b) { b.underline = red_single; },
       [](F& o) { o.underline = model::UnderlineValue{"double", std::nullopt}; },
       [](F& e) { e.underline = model::UnderlineValue{"double", formatting_merges_rgb("FF0000")}; }},
      {"run shading fields replace one by one, colours whole",
       [](F& b) { b.shading = fill(theme("accent1"), "clear"); },
       [](F& o) { o.shading = fill(formatting_merges_rgb("FF0000")); },
       [](F& e) { e.shading = fill(formatting_merges_rgb("FF0000"), "clear"); }},
      {"font slot pairs travel together",
       [](F& b) {
         // A slot is a plain name plus its theme name, and setting either in the overlay replaces
         // both. The overlay sets only ascii_theme, so the base's ascii name Arial disappears,
         // while the h_ansi pair, which the overlay leaves alone, keeps both Arial and minorHAnsi.
         b.font_family = with<model::FontFamily>([](auto& f) {
           f.ascii = f.h_ansi = "Arial";
           f.h_ansi_theme = "minorHAnsi";
         });
       },
       [](F& o) { o.font_family = with<model::FontFamily>([](auto& f) { f.ascii_theme = "majorHAnsi"; }); },
       [](F& e) {
         e.font_family = with<model::FontFamily>([](auto& f) {
           f.h_ansi = "Arial";
           f.ascii_theme = "majorHAnsi";
           f.h_ansi_theme = "minorHAnsi";
         });
       }},
      {"language per tag", [](F& b) { b.language = model::RunLanguage{"en-US", "zh-CN", std::nullopt}; },
       [](F& o) { o.language = model::RunLanguage{"de-DE", std::nullopt, std::nullopt}; },
       [](F& e) { e.language = model::RunLanguage{"de-DE", "zh-CN", std::nullopt}; }},
      {"effects whole",
       [](F& b) {
         // The overlay holds only a shadow, yet the base's glow is gone from the result: any
         // effects in the overlay replace the whole set.
         b.modern_effects = with<model::TextModernEffects>(
             [](auto& m) { m.glow = model::TextGlow{"#000000", 1.0}; });
       },
       [](F& o) { o.modern_effects = with<model::TextModernEffects>([](auto& m) { m.shadow.emplace(); }); },
       [](F& e) { e.modern_effects = with<model::TextModernEffects>([](auto& m) { m.shadow.emplace(); }); }},
      {"automatic-only colour over no colour leaves none", [](F& b) { b.bold = true; },
       [&](F& o) { o.color = automatic; }, [](F& e) { e.bold = true; }},
      {"nested records of one side kept",
       [](F& b) {
         // Base and overlay fill different nested records here, so each must be carried over
         // unchanged although the other side has nothing to merge with it.
         b.shading = fill(theme("accent1"));
         b.language = model::RunLanguage{"en-US", std::nullopt, std::nullopt};
       },
       [&](F& o) {
         o.underline = red_single;
         o.font_family = with<model::FontFamily>([](auto& f) { f.cs = "Arial"; });
       },
       [&](F& e) {
         e.shading = fill(theme("accent1"));
         e.language = model::RunLanguage{"en-US", std::nullopt, std::nullopt};
         e.underline = red_single;
         e.font_family = with<model::FontFamily>([](auto& f) { f.cs = "Arial"; });
       }},
  };
  run_cases(cases, merge_run_properties, underlay_run_properties);
}

TEST(FormattingMerges, ParagraphRules) {
  using F = ParagraphFormatting;
  // Colour and size are set so that a field-by-field merge would show. For paragraphs the
  // overlay's double border must come out without red and without size 4; the table test below
  // expects the opposite from the same border.
  const model::BorderSpec red_top = border("single", formatting_merges_rgb("FF0000"), 4.0);
  // Numbering merges per field: 3 and 0 under an overlay holding only the second value, 2, give 3
  // and 2. The first-line indent instead takes its hanging flag along: -360 with the flag set,
  // overlaid by 200, gives 200 with the flag unset, since a kept flag would turn the new indent
  // into a hanging one.
  const std::vector<MergeCase<F>> cases = {
      {"numPr per field", [](F& b) { b.num_pr = model::NumberingProperties{3.0, 0.0}; },
       [](F& o) { o.num_pr = model::NumberingProperties{std::nullopt, 2.0}; },
       [](F& e) { e.num_pr = model::NumberingProperties{3.0, 2.0}; }},
      {"first line with its hanging flag",
       [](F& b) { b.indent_first_line = -360.0; b.hanging_indent = true; },
       [](F& o) { o.indent_first_line = 200.0; }, [](F& e) { e.indent_first_line = 200.0; }},
      {"tabs whole",
       [](F& b) { b.tabs = std::vector<model::TabStop>{tab(1, "left"), tab(2, "left"), tab(3, "left")}; },
       [](F& o) { o.tabs = std::vector<model::TabStop>{tab(9, "right")}; },
       [](F& e) { e.tabs = std::vector<model::TabStop>{tab(9, "right")}; }},
      {"border sides replaced whole", [&](F& b) { b.borders = top(red_top); },
       [](F& o) { o.borders = top(border("double")); },
       [](F& e) { e.borders = top(border("double")); }},
      {"shading whole",
       [](F& b) { b.shading = fill(theme("accent1"), "clear"); },
       [](F& o) { o.shading = fill(formatting_merges_rgb("FF0000")); },
       [](F& e) { e.shading = fill(formatting_merges_rgb("FF0000")); }},
      {"mark run properties merged",
       [](F& b) { b.run_properties = TextFormatting{}; b.run_properties->bold = true; },
       [](F& o) { o.run_properties = TextFormatting{}; o.run_properties->italic = true; },
       [](F& e) {
         // Unlike shading and border sides, the mark's run properties are merged inside, so bold
         // from the base and italic from the overlay both remain.
         e.run_properties = TextFormatting{};
         e.run_properties->bold = true;
         e.run_properties->italic = true;
       }},
      {"nested records of one side kept",
       [&](F& b) {
         b.borders = top(red_top);
         b.indent_first_line_chars = 100.0;
         b.hanging_indent_chars = true;
       },
       [](F& o) {
         o.num_pr = model::NumberingProperties{1.0, std::nullopt};
         // A record that is present but empty is still present. The result must hold an empty one
         // too, not drop it.
         o.run_properties = TextFormatting{};
       },
       [&](F& e) {
         e.borders = top(red_top);
         e.indent_first_line_chars = 100.0;
         e.hanging_indent_chars = true;
         e.num_pr = model::NumberingProperties{1.0, std::nullopt};
         e.run_properties = TextFormatting{};
       }},
  };
  run_cases(cases, merge_paragraph_properties, underlay_paragraph_properties);
}

TEST(FormattingMerges, TableAndCellRules) {
  using T = model::TableFormatting;
  using C = model::TableCellFormatting;
  const model::BorderSpec red_top = border("single", formatting_merges_rgb("FF0000"), 4.0);
  // Table shading merges inside the colour as well, so the result carries the base's accent1 and
  // the overlay's FF0000 together. In run shading the same overlay would replace the colour and
  // leave no theme name.
  ColorValue both = theme("accent1");
  both.rgb = "FF0000";
  const std::vector<MergeCase<T>> tables = {
      {"border merges down to the colour", [&](T& b) { b.borders = top(red_top); },
       [](T& o) { o.borders = top(border("double")); },
       [](T& e) { e.borders = top(border("double", formatting_merges_rgb("FF0000"), 4.0)); }},
      {"shading colours merge per field",
       [](T& b) { b.shading = fill(theme("accent1")); },
       [](T& o) { o.shading = fill(formatting_merges_rgb("FF0000")); },
       [&](T& e) { e.shading = fill(both); }},
      {"margins per side",
       [](T& b) {
         // The left margin goes from 2 to 5 while the top margin stays 1, as the overlay says
         // nothing about it.
         b.cell_margins = with<model::CellMargins>([](auto& m) {
           m.top = dxa(1);
           m.left = dxa(2);
         });
       },
       [](T& o) { o.cell_margins = with<model::CellMargins>([](auto& m) { m.left = dxa(5); }); },
       [](T& e) {
         e.cell_margins = with<model::CellMargins>([](auto& m) {
           m.top = dxa(1);
           m.left = dxa(5);
         });
       }},
      {"look per flag",
       [](T& b) {
         b.look = with<model::TableLook>([](auto& l) {
           // The flags merge singly, and an explicit false counts as set: first_column turns off,
           // first_row stays on, and the value 04A0 is carried over as it is, not recomputed from
           // the changed flags.
           l.first_column = l.first_row = true;
           l.value = "04A0";
         });
       },
       [](T& o) { o.look = with<model::TableLook>([](auto& l) { l.first_column = false; }); },
       [](T& e) {
         e.look = with<model::TableLook>([](auto& l) {
           l.first_column = false;
           l.first_row = true;
           l.value = "04A0";
         });
       }},
      {"width whole", [](T& b) { b.width = model::TableMeasurement{5000, "pct"}; },
       [](T& o) { o.width = model::TableMeasurement{0, "auto"}; },
       [](T& e) { e.width = model::TableMeasurement{0, "auto"}; }},
      {"colour modifiers come from the base colour, or go without one",
       [](T& b) {
         // Modifiers follow the base colour. The result keeps alpha 0.5 from the base and takes
         // FF0000 from the overlay, but loses the overlay's luminance offset of 0.2. The base
         // border has no colour at all, so its result holds the overlay's digits alone.
         ColorValue shaded = theme("accent1");
         shaded.alpha = 0.5;
         b.shading = fill(shaded);
         b.borders = top(border("single"));
       },
       [](T& o) {
         ColorValue lit = formatting_merges_rgb("FF0000");
         lit.luminance_offset = 0.2;
         o.shading = fill(lit);
         o.borders = top(border("double", lit));
       },
       [](T& e) {
         ColorValue merged = theme("accent1");
         merged.rgb = "FF0000";
         merged.alpha = 0.5;
         e.shading = fill(merged);
         e.borders = top(border("double", formatting_merges_rgb("FF0000")));
       }},
      {"a shading over none loses its colour modifiers",
       [](T& b) { b.layout = "fixed"; },
       [](T& o) {
         // Even with no base shading to merge into, the overlay's colour is not copied as it
         // stands: the digits and the pattern survive, the luminance offset does not.
         ColorValue lit = formatting_merges_rgb("FF0000");
         lit.luminance_offset = 0.2;
         o.shading = fill(lit, "clear");
       },
       [](T& e) {
         e.layout = "fixed";
         e.shading = fill(formatting_merges_rgb("FF0000"), "clear");
       }},
      {"nested records of one side kept",
       [](T& b) { b.look = with<model::TableLook>([](auto& l) { l.first_row = true; }); },
       [&](T& o) { o.borders = top(red_top); o.shading = fill(theme("accent2")); },
       [&](T& e) {
         e.look = with<model::TableLook>([](auto& l) { l.first_row = true; });
         e.borders = top(red_top);
         e.shading = fill(theme("accent2"));
       }},
  };
  run_cases(tables, merge_table_properties, underlay_table_properties);

  const std::vector<MergeCase<C>> cells = {
      {"cell borders merge per side", [&](C& b) { b.borders = top(red_top); },
       [](C& o) { o.borders = with<model::Borders>([](auto& s) { s.bottom = border("nil"); }); },
       [&](C& e) {
         // Sides are independent. An overlay that names only the bottom leaves the base's top
         // border intact, and nil is kept as a style of its own, not treated as unset.
         e.borders = with<model::Borders>([&](auto& s) {
           s.top = red_top;
           s.bottom = border("nil");
         });
       }},
      {"cell flags overlay", [](C& b) { b.no_wrap = true; b.grid_span = 2; },
       [](C& o) { o.no_wrap = false; }, [](C& e) { e.no_wrap = false; e.grid_span = 2; }},
  };
  run_cases(cells, merge_cell_properties, underlay_cell_properties);

  model::TableRowFormatting base_row;
  base_row.header = true;
  model::TableRowFormatting overlay_row;
  overlay_row.height = model::TableMeasurement{300, "dxa"};
  // Rows are checked by hand rather than through run_cases. The merge must come first, because the
  // underlay call below overwrites overlay_row, and its result is then compared with the merged
  // row.
  auto merged_row = merge_table_row_formatting(base_row, overlay_row);
  EXPECT_EQ(merged_row->header, true);
  EXPECT_EQ(merged_row->height, overlay_row.height);
  underlay_table_row_formatting(overlay_row, base_row);
  EXPECT_EQ(overlay_row, *merged_row);
}

TEST(FormattingMerges, ColourFieldsOverlayOneByOne) {
  ColorValue base = formatting_merges_rgb("FF0000");
  // The tint stays although the overlay brings a new theme colour, since merge_color treats every
  // field on its own: FF0000 and tint 99 come from the base, accent2 and the automatic flag from
  // the overlay.
  base.theme_tint = "99";
  ColorValue overlay = theme("accent2");
  overlay.auto_color = true;
  ColorValue expected = base;
  expected.theme_color = "accent2";
  expected.auto_color = true;
  EXPECT_EQ(merge_color(base, overlay), expected);
  EXPECT_EQ(merge_color(std::nullopt, overlay), overlay);
}

}  // namespace
}  // namespace qo::reader
