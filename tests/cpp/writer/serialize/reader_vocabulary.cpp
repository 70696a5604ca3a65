/*
 * Builds random run, paragraph, section and table border records for the round-trip tests. The
 * public methods fill a record field by field from small helpers that draw a word, a number, a
 * colour or a border, and leave many fields absent. Each draw takes from the one engine seeded in
 * the constructor, so adding, removing or reordering a draw changes what follows it for the same
 * seed. Values that the writer would drop, round or replace are kept out, because they could not
 * come back equal. Optional groups that end up empty are either left off the record or given one
 * value.
 */
#include "writer/serialize/reader_vocabulary.h"

namespace qo::writer::testing {

// The list must not be empty: the index is drawn from 0 to size - 1, so three words give 0 to 2,
// while none would ask for the range 0 to -1, which the distribution does not allow. The chosen
// view is copied into a string.
std::string VocabularyGenerator::word(std::initializer_list<std::string_view> words) {
  return std::string(*(words.begin() + whole(0, static_cast<int>(words.size()) - 1)));
}

// The digits mix upper and lower case, so a change of case on the way through shows up as a
// difference.
std::string VocabularyGenerator::hex_colour() {
  return word({"FF0000", "00ff7f", "1F2E3D", "000000"});
}

// The automatic colour or a value, with theme attributes that hold something.
model::ColorValue VocabularyGenerator::colour() {
  model::ColorValue colour;
  // Automatic and a value exclude each other, because the writer gives "auto" precedence and
  // leaves the value out; a record with both would come back without its rgb. One of them is
  // always set, so the colour is never empty.
  if (coin()) {
    colour.auto_color = true;
  } else {
    colour.rgb = hex_colour();
  }
  colour.theme_color = maybe_word({"accent1", "text2", "hyperlink"});
  colour.theme_tint = maybe_word({"99", "BF"});
  colour.theme_shade = maybe_word({"80", "0C"});
  return colour;
}

model::ShadingProperties VocabularyGenerator::shading() {
  model::ShadingProperties shading;
  // The pattern is always set. The writer puts "clear" where it is absent, so an absent pattern
  // would come back as a value the record never had.
  shading.pattern = word({"clear", "solid", "pct25", "diagStripe"});
  if (coin()) {
    model::ColorValue pattern;
    if (coin()) {
      pattern.auto_color = true;
    } else {
      pattern.rgb = hex_colour();
    }
    // Tint and shade are drawn only along with a theme colour here, whereas colour() draws the
    // three independently.
    if (coin()) {
      pattern.theme_color = word({"accent2", "background1"});
      pattern.theme_tint = maybe_word({"33"});
      pattern.theme_shade = maybe_word({"E6"});
    }
    shading.color = pattern;
  }
  if (coin()) shading.fill = colour();
  return shading;
}

model::BorderSpec VocabularyGenerator::border() {
  model::BorderSpec border;
  // One border in five (a 0 out of 0 to 4) is "none" or "nil" and carries its style alone, with no
  // size, space, colour or flags. In both branches the style is set, so a border never equals an
  // empty one.
  if (whole(0, 4) == 0) {
    border.style = word({"none", "nil"});
    return border;
  }
  border.style = word({"single", "double", "dotted", "thickThinSmallGap"});
  border.size = maybe_whole(0, 96);
  border.space = maybe_whole(0, 31);
  if (coin()) {
    // A border's colour holds what a border element sets: the colour's fields but the modifiers.
    const model::ColorValue c = colour();
    border.color = model::BorderColor{c.rgb, c.theme_color, c.theme_tint, c.theme_shade, c.auto_color};
  }
  // Shadow and frame are either true or absent; an explicit false is not drawn.
  border.shadow = maybe_true();
  border.frame = maybe_true();
  return border;
}

model::TextModernEffects VocabularyGenerator::effects() {
  model::TextModernEffects effects;
  // The colours have a leading # here, unlike hex_colour(). The writer strips it, giving ff0000
  // for #ff0000, so the reader has to put it back for the records to match.
  auto colour_text = [&] { return maybe_word({"#ff0000", "#1f2e3d", "#000000"}); };
  if (coin()) effects.glow = model::TextGlow{colour_text(), maybe_whole(0, 20)};
  if (coin()) {
    // Fractions are quarters from 0 to 1. The writer scales them by 100000, so 0.25 becomes 25000
    // and no rounding can disturb the comparison.
    auto fraction = [&] { return maybe<double>([&] { return whole(0, 4) / 4.0; }); };
    // Braces fix the order of the draws from left to right. With a constructor call in parentheses
    // the order would be unspecified, and the records could differ between compilers.
    effects.reflection = model::TextReflection{maybe_whole(0, 9), fraction(), fraction(),
                                               maybe_whole(0, 9), maybe_whole(0, 359)};
  }
  if (coin()) {
    model::TextOutline outline;
    // An outline has either no fill or perhaps a colour, never both: with no_fill set the writer
    // emits only the noFill element, and a colour would be lost.
    if (coin()) {
      outline.no_fill = true;
    } else {
      outline.color = colour_text();
    }
    outline.width = maybe_whole(0, 5);
    outline.dash = maybe_word({"solid", "dash", "sysDot"});
    effects.text_outline = outline;
  }
  if (coin()) {
    model::TextFill fill;
    // The kind is always chosen, since a fill without one is not written. Colour goes only with
    // "solid", and stops and angle only with "gradient"; a colour on "none", for example, would be
    // lost in writing.
    fill.kind = word({"none", "solid", "gradient"});
    if (*fill.kind == "solid") fill.color = colour_text();
    if (*fill.kind == "gradient") {
      // A gradient has one to three stops. Their positions are drawn independently, so they may
      // repeat or run backwards, and the list is expected back in the order given.
      std::vector<model::TextGradientStop> stops(whole(1, 3));
      for (auto& stop : stops) stop = {whole(0, 4) / 4.0, colour_text()};
      fill.stops = stops;
      fill.angle = maybe_whole(0, 359);
    }
    effects.text_fill = fill;
  }
  return effects;
}

model::TextFormatting VocabularyGenerator::run_formatting() {
  model::TextFormatting f;
  // Neither w:shadow nor w14:shadow: the readers find each by its local name where the other is
  // meant.
  for (auto* toggle : {&f.bold, &f.bold_cs, &f.italic, &f.italic_cs, &f.strike, &f.double_strike,
                       &f.small_caps, &f.all_caps, &f.hidden, &f.emboss, &f.imprint, &f.outline,
                       &f.rtl, &f.cs, &f.snap_to_grid}) {
    *toggle = maybe_toggle();
  }
  // These measures are whole because the writer rounds: a size of 21.5 would be written as 22 and
  // come back changed.
  f.font_size = maybe_whole(1, 144);
  f.font_size_cs = maybe_whole(1, 144);
  f.spacing = maybe_whole(-40, 40);
  f.position = maybe_whole(-12, 12);
  f.scale = maybe_whole(50, 200);
  f.kerning = maybe_whole(1, 40);
  // "baseline" is left out, as are "none" for highlight, effect and emphasis mark below, because
  // the writer emits nothing for them. Highlights are names only: a hex highlight would be written
  // as shading.
  f.vert_align = maybe_word({"superscript", "subscript"});
  f.highlight = maybe_word({"yellow", "darkGray", "black"});
  f.effect = maybe_word({"blinkBackground", "shimmer"});
  f.emphasis_mark = maybe_word({"dot", "comma", "underDot"});
  // The ampersand here and the quotes in the font name below have to be escaped in an attribute
  // and restored on reading.
  f.style_id = maybe_word({"Strong", "Emphasis & more"});
  if (coin()) {
    model::UnderlineValue underline;
    underline.style = word({"single", "double", "wave"});
    if (coin()) underline.color = colour();
    f.underline = underline;
  }
  if (coin()) f.color = colour();
  if (coin()) f.shading = shading();
  if (coin()) {
    model::FontFamily fonts;
    fonts.ascii = maybe_word({"Calibri", "A \"quoted\" face"});
    fonts.h_ansi = maybe_word({"Arial"});
    fonts.east_asia = maybe_word({"MS Mincho"});
    fonts.cs = maybe_word({"Arial"});
    fonts.ascii_theme = maybe_word({"minorHAnsi"});
    fonts.h_ansi_theme = maybe_word({"majorHAnsi"});
    fonts.east_asia_theme = maybe_word({"minorEastAsia"});
    fonts.cs_theme = maybe_word({"minorBidi"});
    fonts.hint = maybe_word({"default", "eastAsia", "cs"});
    // An all-absent font record writes no element and would come back as absent, so it is not
    // stored. Language and effects below follow the same rule.
    if (fonts != model::FontFamily{}) f.font_family = fonts;
  }
  if (coin()) {
    model::RunLanguage language{maybe_word({"en-US"}), maybe_word({"ja-JP"}), maybe_word({"ar-SA"})};
    if (language != model::RunLanguage{}) f.language = language;
  }
  if (coin()) {
    model::TextModernEffects effects_set = effects();
    if (effects_set != model::TextModernEffects{}) f.modern_effects = effects_set;
  }
  return f;
}

model::ParagraphFormatting VocabularyGenerator::paragraph_formatting() {
  model::ParagraphFormatting f;
  for (auto* toggle : {&f.keep_next, &f.keep_lines, &f.contextual_spacing, &f.page_break_before,
                       &f.widow_control, &f.suppress_line_numbers, &f.suppress_auto_hyphens,
                       &f.auto_space_de, &f.auto_space_dn, &f.snap_to_grid, &f.bidi}) {
    *toggle = maybe_toggle();
  }
  f.style_id = maybe_word({"Heading1", "List Paragraph"});
  f.alignment = maybe_word({"left", "center", "both"});
  f.outline_level = maybe_whole(0, 9);
  f.space_before = maybe_whole(0, 480);
  f.space_after = maybe_whole(0, 480);
  f.space_before_lines = maybe_whole(0, 200);
  f.space_after_lines = maybe_whole(0, 200);
  f.line_spacing = maybe_whole(1, 480);
  f.line_spacing_rule = maybe_word({"auto", "exact", "atLeast"});
  f.before_autospacing = maybe_toggle();
  f.after_autospacing = maybe_toggle();
  f.indent_left = maybe_whole(-720, 1440);
  f.indent_right = maybe_whole(0, 720);
  f.indent_left_chars = maybe_whole(0, 400);
  f.indent_right_chars = maybe_whole(0, 400);
  if (coin()) {
    f.hanging_indent = maybe_true();
    // The flag is true or absent, so testing its presence is enough. With it the first line is
    // zero or negative, for example a draw of 360 gives -360. Without it the range still reaches
    // down to -360, while the character variant below stays at zero or above.
    f.indent_first_line = f.hanging_indent ? -whole(0, 720) : whole(-360, 720);
  }
  if (coin()) {
    f.hanging_indent_chars = maybe_true();
    f.indent_first_line_chars = f.hanging_indent_chars ? -whole(0, 200) : whole(0, 200);
  }
  if (coin()) {
    model::NumberingProperties numbering{maybe_whole(1, 9), maybe_whole(0, 8)};
    // Numbering with neither member set is left off. Borders, frame and mark formatting further
    // down are likewise stored only when something in them is set.
    if (numbering.num_id || numbering.ilvl) f.num_pr = numbering;
  }
  if (coin()) {
    model::Borders borders;
    for (auto* side : {&borders.top, &borders.left, &borders.bottom, &borders.right,
                       &borders.between, &borders.bar}) {
      if (coin()) *side = border();
    }
    if (borders != model::Borders{}) f.borders = borders;
  }
  if (coin()) f.shading = shading();
  if (coin()) {
    // One to three stops, each with a position and a kind, and a leader by chance. They are not
    // sorted by position, so the written order has to be kept.
    std::vector<model::TabStop> tabs(whole(1, 3));
    for (auto& tab : tabs) {
      tab = {static_cast<double>(whole(0, 9000)), word({"left", "decimal", "bar"}),
             maybe_word({"dot", "hyphen"})};
    }
    f.tabs = tabs;
  }
  if (coin()) {
    model::ParagraphFrame frame;
    frame.width = maybe_whole(1, 5000);
    frame.height = maybe_whole(1, 5000);
    frame.h_anchor = maybe_word({"margin", "text", "page"});
    frame.v_anchor = maybe_word({"page"});
    frame.x = maybe_whole(-100, 100);
    frame.y = maybe_whole(-100, 100);
    frame.x_align = maybe_word({"center"});
    frame.y_align = maybe_word({"top"});
    frame.wrap = maybe_word({"around", "none"});
    if (frame != model::ParagraphFrame{}) f.frame = frame;
  }
  if (coin()) {
    model::TextFormatting mark;
    mark.bold = maybe_toggle();
    mark.font_size = maybe_whole(8, 40);
    mark.color = maybe<model::ColorValue>([&] { return colour(); });
    if (mark != model::TextFormatting{}) f.run_properties = mark;
  }
  return f;
}

model::SectionProperties VocabularyGenerator::section_properties() {
  model::SectionProperties s;
  auto references = [&] {
    return maybe<std::vector<model::StoryReference>>([&] {
      // The two entries are drawn independently, so a list may hold the same type or the same id
      // twice.
      std::vector<model::StoryReference> list(whole(1, 2));
      for (auto& reference : list) reference = {word({"default", "first", "even"}), word({"rId3", "rId12"})};
      return list;
    });
  };
  s.header_references = references();
  s.footer_references = references();
  // The flag only picks the words allowed for the position; the other fields are drawn alike for
  // footnotes and endnotes.
  auto notes = [&](bool footnotes) {
    return maybe<model::NoteProperties>([&] {
      model::NoteProperties p;
      p.position = footnotes ? maybe_word({"pageBottom", "beneathText", "sectEnd"}) : maybe_word({"docEnd"});
      p.num_fmt = maybe_word({"decimal", "lowerRoman", "chicago"});
      if (p.num_fmt) p.custom_number_format = maybe_word({"(%1)"});
      p.num_start = maybe_whole(1, 9);
      p.num_restart = maybe_word({"continuous", "eachSect"});
      // Keeps a present note record from being empty by giving it a start of 1. The custom format
      // needs no test of its own, as it is drawn only when num_fmt is set.
      if (!p.position && !p.num_fmt && !p.num_start && !p.num_restart) p.num_start = 1;
      return p;
    });
  };
  s.footnote_pr = notes(true);
  s.endnote_pr = notes(false);
  s.section_start = maybe_word({"continuous", "nextPage", "oddPage"});
  s.page_width = maybe_whole(1, 20000);
  s.page_height = maybe_whole(1, 20000);
  s.orientation = maybe_word({"landscape"});
  s.margin_top = maybe_whole(-1440, 1440);
  s.margin_bottom = maybe_whole(-1440, 1440);
  s.margin_left = maybe_whole(0, 1800);
  s.margin_right = maybe_whole(0, 1800);
  s.header_distance = maybe_whole(0, 720);
  s.footer_distance = maybe_whole(0, 720);
  s.gutter = maybe_whole(0, 400);
  s.paper_src_first = maybe_whole(0, 15);
  s.paper_src_other = maybe_whole(0, 15);
  if (coin()) {
    model::PageBorders borders;
    // The top side is always drawn, so the page borders are never empty even if the other sides
    // and the attributes are all absent.
    borders.top = border();
    for (auto* side : {&borders.left, &borders.bottom, &borders.right}) {
      if (coin()) *side = border();
    }
    borders.display = maybe_word({"allPages", "firstPage"});
    borders.offset_from = maybe_word({"page", "text"});
    borders.z_order = maybe_word({"front", "back"});
    s.page_borders = borders;
  }
  if (coin()) {
    s.line_numbers = model::LineNumbering{maybe_whole(1, 9), maybe_whole(1, 9), maybe_whole(0, 720),
                                          maybe_word({"newPage", "continuous"})};
    // An empty record is filled here instead of being dropped, so a section with line numbers has
    // at least one value in them.
    if (*s.line_numbers == model::LineNumbering{}) s.line_numbers->start = 1;
  }
  if (coin()) {
    // This record may have all four members absent and still be present, unlike the line numbers
    // above and the grid below.
    s.page_numbering = model::PageNumberingProperties{maybe_whole(0, 9), maybe_word({"lowerRoman", "decimal"}),
                                                      maybe_whole(1, 9), maybe_word({"colon", "period"})};
  }
  if (coin()) {
    std::vector<model::Column> columns(whole(2, 3));
    for (auto& column : columns) column = {maybe_whole(1, 4000), maybe_whole(0, 720)};
    s.columns = columns;
    // The count has to agree with the list: two columns give 2.0. Without a list it is drawn by
    // itself, from 2 to 4, or left absent, so a count of 1 does not occur.
    s.column_count = static_cast<double>(columns.size());
  } else {
    s.column_count = maybe_whole(2, 4);
  }
  s.column_space = maybe_whole(0, 720);
  s.equal_width = maybe_toggle();
  s.separator = maybe_true();
  s.footnote_columns = maybe_whole(2, 4);
  s.vertical_align = maybe_word({"top", "center", "both", "bottom"});
  s.title_pg = maybe_true();
  s.bidi = maybe_true();
  if (coin()) {
    s.doc_grid = model::DocumentGrid{maybe_word({"lines", "linesAndChars"}), maybe_whole(0, 400),
                                     maybe_whole(-100, 100)};
    if (*s.doc_grid == model::DocumentGrid{}) s.doc_grid->type = "lines";
  }
  return s;
}

model::Borders VocabularyGenerator::table_borders() {
  model::Borders borders;
  // The start and end sides are drawn as well as left and right, so one record can hold both pairs
  // at once.
  for (auto* side : {&borders.top, &borders.bottom, &borders.left, &borders.right, &borders.inside_h,
                     &borders.inside_v, &borders.start, &borders.end, &borders.tl2br, &borders.tr2bl}) {
    if (coin()) *side = border();
  }
  // With no side chosen, the last diagonal gets a border, so there is always a side to write and
  // read back.
  if (borders == model::Borders{}) borders.tr2bl = border();
  return borders;
}

}  // namespace qo::writer::testing
