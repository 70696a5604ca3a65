/*
 * Builds formatting records by drawing each field from one shared random engine. Small helpers
 * supply texts, numbers and flags, and larger records are put together from smaller ones through
 * `maybe`, which leaves a field empty on about half of the calls. Since every draw advances the
 * same engine, the order of the statements is part of the result: adding, removing or moving a
 * draw changes the records that follow for a given seed. Where a record is returned as a braced
 * list, C++ evaluates the elements from left to right, so the order stays fixed there too.
 */
#include "formatting_generator.h"

#include <vector>

namespace qo::model::testing {

// The count given to pick must equal the number of entries: a larger one would read past the
// array, a smaller one would never choose the last texts. The entries include the empty string,
// quotes and backslashes, control characters and a two-byte UTF-8 letter. The space after `\x01`
// also ends the hex escape, which would otherwise take in the `c` of `control`.
std::string FormattingGenerator::text() {
  static const char* const kTexts[] = {"", "a", "nextPage", "quote \" and \\ backslash",
                                       "tab\tline\nfeed", "\x01 control", "caf\xC3\xA9", "rId7"};
  return kTexts[pick(8)];
}

// All values are finite, because NaN never equals itself and would break the comparison after a
// round trip. 1e-7 and 1e16 bring in very small and large magnitudes, and 0.1 has no exact binary
// form, so it needs enough digits to come back equal. -0.0 compares equal to 0.0, so a plain
// comparison does not notice a lost sign. The count passed to pick must match the list.
double FormattingGenerator::number() {
  static const double kNumbers[] = {0.0, 1.0, -3.0, 2.5, 12240.0, 0.1, 1e-7, 1e16, 12345.678, -0.0};
  return kNumbers[pick(10)];
}

// Each field is drawn independently, so a colour with none of these four set is possible. The
// theme tint and shade are not drawn and keep their defaults.
ColorValue FormattingGenerator::color() {
  ColorValue value;
  value.rgb = maybe_text();
  value.theme_color = maybe_text();
  value.auto_color = maybe_flag();
  value.alpha = maybe_number();
  return value;
}

// Drawn as a colour record, so the draws that follow stay those of the colour it holds.
BorderColor FormattingGenerator::border_color() {
  // The alpha drawn here is dropped, as the list below does not use it, but it still advances the
  // engine.
  ColorValue value = color();
  return {value.rgb, value.theme_color, value.theme_tint, value.theme_shade, value.auto_color};
}

// The style is always set, though it may be the empty string; the other fields may each be absent.
BorderSpec FormattingGenerator::border_spec() {
  BorderSpec border_spec;
  border_spec.style = text();
  if (coin()) border_spec.color = border_color();
  border_spec.size = maybe_number();
  border_spec.space = maybe_number();
  border_spec.shadow = maybe_flag();
  border_spec.frame = maybe_flag();
  return border_spec;
}

// Draws three sides and leaves the rest of the record at its defaults. Each side is a separate
// border, so two present sides normally differ.
Borders FormattingGenerator::borders() {
  Borders sides;
  sides.top = maybe<BorderSpec>(&FormattingGenerator::border_spec);
  sides.inside_h = maybe<BorderSpec>(&FormattingGenerator::border_spec);
  sides.tr2bl = maybe<BorderSpec>(&FormattingGenerator::border_spec);
  return sides;
}

ShadingProperties FormattingGenerator::shading() {
  ShadingProperties value;
  value.color = maybe<ColorValue>(&FormattingGenerator::color);
  value.fill = maybe<ColorValue>(&FormattingGenerator::color);
  value.pattern = maybe_text();
  return value;
}

// The number and the first text are always present; only the last text can be missing.
TrackedChangeInfo FormattingGenerator::tracked_change_info() {
  return TrackedChangeInfo{number(), text(), maybe_text()};
}

NoteProperties FormattingGenerator::note_properties() {
  NoteProperties note;
  note.position = maybe_text();
  note.num_fmt = maybe_text();
  note.num_start = maybe_number();
  note.num_restart = maybe_text();
  note.custom_number_format = maybe_text();
  // The coin decides whether the list exists and pick(3) its length of 0, 1 or 2. An absent list
  // and a present empty one are therefore both generated, and a codec that confuses them fails the
  // comparison.
  if (coin()) {
    std::vector<NoteSeparatorReference> separators(pick(3));
    for (auto& separator : separators) separator = {maybe_text(), maybe_number()};
    note.separators = std::move(separators);
  }
  return note;
}

// Elements are matched to members by position. The three numbers have the same type, so swapping
// such members in the struct would still compile and quietly change which one gets which draw.
LineNumbering FormattingGenerator::line_numbering() {
  return {maybe_number(), maybe_number(), maybe_number(), maybe_text()};
}

PageNumberingProperties FormattingGenerator::page_numbering() {
  return {maybe_number(), maybe_text(), maybe_number(), maybe_text()};
}

// The four sides are drawn before the three texts, and a side that is present is a full border
// with its own optional colour.
PageBorders FormattingGenerator::page_borders() {
  PageBorders borders;
  borders.top = maybe<BorderSpec>(&FormattingGenerator::border_spec);
  borders.bottom = maybe<BorderSpec>(&FormattingGenerator::border_spec);
  borders.left = maybe<BorderSpec>(&FormattingGenerator::border_spec);
  borders.right = maybe<BorderSpec>(&FormattingGenerator::border_spec);
  borders.display = maybe_text();
  borders.offset_from = maybe_text();
  borders.z_order = maybe_text();
  return borders;
}

SectionBackground FormattingGenerator::section_background() {
  return {maybe<ColorValue>(&FormattingGenerator::color), maybe_text(), maybe_text(), maybe_text()};
}

DocumentGrid FormattingGenerator::document_grid() { return {maybe_text(), maybe_number(), maybe_number()}; }

Column FormattingGenerator::column() { return {maybe_number(), maybe_number()}; }

StoryReference FormattingGenerator::story_reference() { return {text(), text()}; }

// Assigns members by name, so the struct may be reordered without changing the result; the order
// of the statements here is what fixes the draws. A member added to the struct stays at its
// default until it gets a draw of its own.
SectionProperties FormattingGenerator::section_properties() {
  SectionProperties section;
  section.section_id = maybe_text();
  section.page_width = maybe_number();
  section.page_height = maybe_number();
  section.orientation = maybe_text();
  section.margin_top = maybe_number();
  section.margin_bottom = maybe_number();
  section.margin_left = maybe_number();
  section.margin_right = maybe_number();
  section.header_distance = maybe_number();
  section.footer_distance = maybe_number();
  section.gutter = maybe_number();
  section.column_count = maybe_number();
  section.column_space = maybe_number();
  section.equal_width = maybe_flag();
  section.separator = maybe_flag();
  // As with note separators, no list and an empty list are separate outcomes. The loop fills each
  // column in place, and either of its numbers may be absent.
  if (coin()) {
    std::vector<Column> columns(pick(3));
    for (auto& column_value : columns) column_value = column();
    section.columns = std::move(columns);
  }
  section.footnote_columns = maybe_number();
  section.section_start = maybe_text();
  section.vertical_align = maybe_text();
  section.bidi = maybe_flag();
  // Looping over pointers writes straight into the section; looping over the members themselves in
  // a braced list would fill copies. Both pointers must have the same type for the list to be
  // deduced. When the coin says no, `continue` leaves that member absent and the other list is
  // still drawn.
  for (auto* references : {&section.header_references, &section.footer_references}) {
    if (!coin()) continue;
    std::vector<StoryReference> list(pick(3));
    for (auto& reference : list) reference = story_reference();
    *references = std::move(list);
  }
  section.title_pg = maybe_flag();
  section.even_and_odd_headers = maybe_flag();
  section.line_numbers = maybe<LineNumbering>(&FormattingGenerator::line_numbering);
  section.page_numbering = maybe<PageNumberingProperties>(&FormattingGenerator::page_numbering);
  section.page_borders = maybe<PageBorders>(&FormattingGenerator::page_borders);
  section.background = maybe<SectionBackground>(&FormattingGenerator::section_background);
  // Footnote and endnote settings come from separate calls, so one can be present without the
  // other, and a mix-up between the two shows as a difference.
  section.footnote_pr = maybe<NoteProperties>(&FormattingGenerator::note_properties);
  section.endnote_pr = maybe<NoteProperties>(&FormattingGenerator::note_properties);
  section.doc_grid = maybe<DocumentGrid>(&FormattingGenerator::document_grid);
  section.paper_src_first = maybe_number();
  section.paper_src_other = maybe_number();
  return section;
}

TableMeasurement FormattingGenerator::table_measurement() { return {number(), text()}; }

// Each pointer refers to an optional member of `margins`, and all six share one type, which the
// braced list requires. Their order in the list is the order of the draws.
CellMargins FormattingGenerator::cell_margins() {
  CellMargins margins;
  for (auto* side : {&margins.top, &margins.bottom, &margins.left, &margins.right, &margins.start,
                     &margins.end}) {
    *side = maybe<TableMeasurement>(&FormattingGenerator::table_measurement);
  }
  return margins;
}

TableLook FormattingGenerator::table_look() {
  return {maybe_flag(), maybe_flag(), maybe_flag(), maybe_flag(), maybe_flag(), maybe_flag(), maybe_text()};
}

// Ten values by position, with texts and numbers interleaved. Putting a text where a number
// belongs would not compile, but exchanging two neighbouring numbers near the end would.
FloatingTableProperties FormattingGenerator::floating_table_properties() {
  return {maybe_text(),   maybe_text(),   maybe_number(), maybe_text(),   maybe_number(),
          maybe_text(),   maybe_number(), maybe_number(), maybe_number(), maybe_number()};
}

// The deepest of the table records: borders, margins and shading are each optional and contain
// optional parts of their own. A present record with nothing set inside is possible, and it must
// stay distinct from an absent one.
TableFormatting FormattingGenerator::table_formatting() {
  TableFormatting table;
  table.width = maybe<TableMeasurement>(&FormattingGenerator::table_measurement);
  table.justification = maybe_text();
  table.cell_spacing = maybe<TableMeasurement>(&FormattingGenerator::table_measurement);
  table.indent = maybe<TableMeasurement>(&FormattingGenerator::table_measurement);
  table.borders = maybe<Borders>(&FormattingGenerator::borders);
  table.cell_margins = maybe<CellMargins>(&FormattingGenerator::cell_margins);
  table.layout = maybe_text();
  table.style_id = maybe_text();
  table.look = maybe<TableLook>(&FormattingGenerator::table_look);
  table.shading = maybe<ShadingProperties>(&FormattingGenerator::shading);
  table.overlap = maybe_text();
  table.floating = maybe<FloatingTableProperties>(&FormattingGenerator::floating_table_properties);
  table.bidi = maybe_flag();
  table.style_row_band_size = maybe_number();
  table.style_col_band_size = maybe_number();
  return table;
}

// Twelve independent flags, each absent, false or true. Handling them through pointers keeps one
// draw per flag in the order listed.
ConditionalFormatStyle FormattingGenerator::conditional_format_style() {
  ConditionalFormatStyle style;
  for (auto* flag : {&style.first_row, &style.last_row, &style.first_column, &style.last_column,
                     &style.odd_h_band, &style.even_h_band, &style.odd_v_band, &style.even_v_band,
                     &style.nw_cell, &style.ne_cell, &style.sw_cell, &style.se_cell}) {
    *flag = maybe_flag();
  }
  return style;
}

// The height and the two widths are separate optional measurements; one that is present always has
// both its number and its text, though the text may be empty.
TableRowFormatting FormattingGenerator::table_row_formatting() {
  TableRowFormatting row;
  row.height = maybe<TableMeasurement>(&FormattingGenerator::table_measurement);
  row.height_rule = maybe_text();
  row.header = maybe_flag();
  row.cant_split = maybe_flag();
  row.justification = maybe_text();
  row.hidden = maybe_flag();
  row.conditional_format = maybe<ConditionalFormatStyle>(&FormattingGenerator::conditional_format_style);
  row.grid_before = maybe_number();
  row.grid_after = maybe_number();
  row.width_before = maybe<TableMeasurement>(&FormattingGenerator::table_measurement);
  row.width_after = maybe<TableMeasurement>(&FormattingGenerator::table_measurement);
  return row;
}

TableCellFormatting FormattingGenerator::table_cell_formatting() {
  TableCellFormatting cell;
  cell.width = maybe<TableMeasurement>(&FormattingGenerator::table_measurement);
  cell.borders = maybe<Borders>(&FormattingGenerator::borders);
  cell.margins = maybe<CellMargins>(&FormattingGenerator::cell_margins);
  cell.shading = maybe<ShadingProperties>(&FormattingGenerator::shading);
  cell.vertical_align = maybe_text();
  cell.text_direction = maybe_text();
  cell.grid_span = maybe_number();
  cell.v_merge = maybe_text();
  cell.fit_text = maybe_flag();
  cell.no_wrap = maybe_flag();
  cell.hide_mark = maybe_flag();
  cell.conditional_format = maybe<ConditionalFormatStyle>(&FormattingGenerator::conditional_format_style);
  return cell;
}

// The two formattings at the end are drawn independently, so both, either or neither can be
// present, each case about a quarter of the time.
TablePropertyChange FormattingGenerator::table_property_change() {
  return {text(), tracked_change_info(), maybe<TableFormatting>(&FormattingGenerator::table_formatting),
          maybe<TableFormatting>(&FormattingGenerator::table_formatting)};
}

TableRowPropertyChange FormattingGenerator::table_row_property_change() {
  return {text(), tracked_change_info(),
          maybe<TableRowFormatting>(&FormattingGenerator::table_row_formatting),
          maybe<TableRowFormatting>(&FormattingGenerator::table_row_formatting)};
}

// Follows the same pattern as the table and row changes, but each optional state is a cell
// formatting with its own borders, margins and shading.
TableCellPropertyChange FormattingGenerator::table_cell_property_change() {
  return {text(), tracked_change_info(),
          maybe<TableCellFormatting>(&FormattingGenerator::table_cell_formatting),
          maybe<TableCellFormatting>(&FormattingGenerator::table_cell_formatting)};
}

TableStructuralChangeInfo FormattingGenerator::table_structural_change_info() {
  return {text(), tracked_change_info(), maybe_text(), maybe_text()};
}

}  // namespace qo::model::testing
