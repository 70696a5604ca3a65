/*
 * Turns the table, row and cell property elements of a style into formatting records, where
 * nullopt means the element gives nothing to keep. The three main readers accept a null element,
 * fill a fresh record child by child, then compare it with a default-built one to decide whether
 * to return it. Widths, spacing and indents go through read_style_measurement, and tables and
 * cells share the border and margin readers. No state is kept between calls.
 */
#include "package/reader/style_table_properties_reader.h"

#include "package/reader/on_off_rules.h"
#include "package/reader/property_lookup.h"
#include "package/reader/run_properties_reader.h"
#include "package/reader/table_properties_reader.h"
#include "package/reader/table_property_parts.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// Tests presence alone: a child that is there but whose value could not be read still counts.
bool has_any_child(const XmlElement* parent, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (first_child(parent, name)) return true;
  }
  return false;
}

}  // namespace

std::optional<model::TableMeasurement> read_style_measurement(const XmlElement* element) {
  const auto value = w_attr_number(element, "w");
  auto type = w_attr_nonempty(element, "type");
  // A measurement needs both halves. A w of 5000 with no type gives nullopt, not a number whose
  // unit is unknown.
  if (!value || !type) return std::nullopt;
  return model::TableMeasurement{*value, std::move(*type)};
}

std::optional<model::TableFormatting> read_style_table_properties(const XmlElement* tblpr) {
  if (!tblpr) return std::nullopt;
  model::TableFormatting f;
  f.width = read_style_measurement(first_child(tblpr, "tblW"));
  f.justification = child_val_if_allowed(tblpr, "jc", "left", "center", "right");
  f.cell_spacing = read_style_measurement(first_child(tblpr, "tblCellSpacing"));
  f.indent = read_style_measurement(first_child(tblpr, "tblInd"));
  f.borders = read_style_table_borders(first_child(tblpr, "tblBorders"));
  f.cell_margins = read_style_cell_margins(first_child(tblpr, "tblCellMar"));
  f.layout = child_attr_if_allowed(tblpr, "tblLayout", "type", {"fixed", "autofit"});
  f.style_id = child_val_nonempty(tblpr, "tblStyle");
  f.look = read_table_look(first_child(tblpr, "tblLook"));
  f.shading = read_shading(first_child(tblpr, "shd"));
  f.bidi = on_off_toggle(first_child(tblpr, "bidiVisual"));
  f.style_row_band_size = child_number_in_range(tblpr, "tblStyleRowBandSize", 0, 1024, true);
  f.style_col_band_size = child_number_in_range(tblpr, "tblStyleColBandSize", 0, 1024, true);
  // An empty record is still returned when one of these five children is present. For example, a
  // tblPr holding just a tblW without a type leaves f at its defaults, but has_any_child finds the
  // tblW, so the caller gets an empty record and not nullopt.
  if (f == model::TableFormatting{} &&
      !has_any_child(tblpr, {"tblW", "tblCellSpacing", "tblInd", "tblBorders", "tblCellMar"})) {
    return std::nullopt;
  }
  return f;
}

std::optional<model::TableRowFormatting> read_style_row_properties(const XmlElement* trpr) {
  if (!trpr) return std::nullopt;
  model::TableRowFormatting f;
  // Kept in a local because the final test needs it too: a trHeight that yields neither height nor
  // rule still makes the row return a record.
  const XmlElement* height = first_child(trpr, "trHeight");
  f.height = read_row_height(height);
  f.height_rule = w_attr_nonempty(height, "hRule");
  f.header = on_off_toggle(first_child(trpr, "tblHeader"));
  f.cant_split = on_off_toggle(first_child(trpr, "cantSplit"));
  f.justification = child_attr_if_allowed(trpr, "jc", "val", {"left", "center", "right"});
  f.hidden = on_off_toggle(first_child(trpr, "hidden"));
  f.grid_before = child_number_in_range(trpr, "gridBefore", 0, 16384, false);
  f.grid_after = child_number_in_range(trpr, "gridAfter", 0, 16384, false);
  f.width_before = read_style_measurement(first_child(trpr, "wBefore"));
  f.width_after = read_style_measurement(first_child(trpr, "wAfter"));
  if (f == model::TableRowFormatting{} && !height) return std::nullopt;
  return f;
}

std::optional<model::TableCellFormatting> read_style_cell_properties(const XmlElement* tcpr) {
  if (!tcpr) return std::nullopt;
  model::TableCellFormatting f;
  f.width = read_style_measurement(first_child(tcpr, "tcW"));
  f.borders = read_style_table_borders(first_child(tcpr, "tcBorders"));
  f.margins = read_style_cell_margins(first_child(tcpr, "tcMar"));
  f.shading = read_shading(first_child(tcpr, "shd"));
  f.vertical_align = child_val_if_allowed(tcpr, "vAlign", "top", "center", "bottom");
  f.text_direction = child_val_nonempty(tcpr, "textDirection");
  f.grid_span = child_val_number(tcpr, "gridSpan");
  f.v_merge = read_vertical_merge(first_child(tcpr, "vMerge"));
  f.fit_text = on_off_toggle(first_child(tcpr, "tcFitText"));
  f.no_wrap = on_off_toggle(first_child(tcpr, "noWrap"));
  f.hide_mark = on_off_toggle(first_child(tcpr, "hideMark"));
  // The rule for tables, with three children: a lone tcW that cannot be read gives an empty
  // record, while a lone child outside this list that reads as nothing gives nullopt.
  if (f == model::TableCellFormatting{} && !has_any_child(tcpr, {"tcW", "tcBorders", "tcMar"})) {
    return std::nullopt;
  }
  return f;
}

std::optional<model::Borders> read_style_table_borders(const XmlElement* element) {
  return read_table_border_sides(element);
}

std::optional<model::CellMargins> read_style_cell_margins(const XmlElement* element) {
  // Margin sides are read with read_style_measurement, so they follow its rule of number and type
  // together.
  return read_margin_sides(element, read_style_measurement);
}

}  // namespace qo::reader
