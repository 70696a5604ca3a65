/*
 * Turns the table, row and cell property elements of styles into formatting records. One template
 * per element kind does the reading, and the public overloads differ only in the holder they pass:
 * a plain optional, an owned box or a shared one. Each template builds its record inside the
 * holder, fills it child by child, and empties the holder again when nothing was set and no child
 * that counts by mere presence was there.
 */
#include "package/reader/styles/style_table_properties_reader.h"

#include "package/reader/properties/on_off_rules.h"
#include "package/reader/properties/property_lookup.h"
#include "package/reader/properties/run_properties_reader.h"
#include "package/reader/properties/table_properties_reader.h"
#include "package/reader/properties/table_property_parts.h"
#include "package/reader/properties/unset_records.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

}  // namespace

std::optional<model::TableMeasurement> read_style_measurement(const XmlElement* element) {
  const auto value = w_attr_number(element, "w");
  auto type = w_attr_nonempty(element, "type");
  // Tests for presence, not for zero: w:w="0" with w:type="auto" gives a measurement of 0, while
  // w:w="120" without a type gives none.
  if (!value || !type) return std::nullopt;
  return model::TableMeasurement{*value, std::move(*type)};
}

namespace {

// The readers below fill `holder`, an empty optional or box, where the record stays.
template <class Holder>
void read_table_properties_into(const XmlElement* tblpr_element, Holder& holder) {
  // Returning early leaves the holder untouched, so a holder that came in filled would keep its
  // old record.
  if (!tblpr_element) return;
  const TablePropertyChildren tblpr(tblpr_element);
  if (!tblpr.any()) return;  // an empty w:tblPr, as most conditional formats hold
  // `f` refers into the holder, so it must not be used once the holder is reset.
  model::TableFormatting& f = holder.emplace();
  f.width = read_style_measurement(tblpr["tblW"]);
  f.justification = val_if_allowed(tblpr["jc"], "left", "center", "right");
  f.cell_spacing = read_style_measurement(tblpr["tblCellSpacing"]);
  f.indent = read_style_measurement(tblpr["tblInd"]);
  read_table_border_sides(tblpr["tblBorders"], f.borders);
  f.cell_margins = read_style_cell_margins(tblpr["tblCellMar"]);
  f.layout = attr_if_allowed(tblpr["tblLayout"], "type", {"fixed", "autofit"});
  f.style_id = w_attr_nonempty(tblpr["tblStyle"], "val");
  f.look = read_table_look(tblpr["tblLook"]);
  read_shading(tblpr["shd"], f.shading);
  f.bidi = on_off_toggle(tblpr["bidiVisual"]);
  f.style_row_band_size = val_number_in_range(tblpr["tblStyleRowBandSize"], 0, 1024, true);
  f.style_col_band_size = val_number_in_range(tblpr["tblStyleColBandSize"], 0, 1024, true);
  // The five children listed keep the record by being there at all. A w:tblW without w:type sets
  // no width, yet the style still gets a record with nothing set in it.
  if (f == kUnsetTableFormatting &&
      !(tblpr["tblW"] || tblpr["tblCellSpacing"] || tblpr["tblInd"] || tblpr["tblBorders"] ||
        tblpr["tblCellMar"])) {
    holder.reset();
  }
}

template <class Holder>
void read_row_properties_into(const XmlElement* trpr_element, Holder& holder) {
  if (!trpr_element) return;
  const RowPropertyChildren trpr(trpr_element);
  if (!trpr.any()) return;
  model::TableRowFormatting& f = holder.emplace();
  // Looked up once for three uses: the height, its rule and the test at the end.
  const XmlElement* height = trpr["trHeight"];
  f.height = read_row_height(height);
  f.height_rule = w_attr_nonempty(height, "hRule");
  f.header = on_off_toggle(trpr["tblHeader"]);
  f.cant_split = on_off_toggle(trpr["cantSplit"]);
  f.justification = attr_if_allowed(trpr["jc"], "val", {"left", "center", "right"});
  f.hidden = on_off_toggle(trpr["hidden"]);
  f.grid_before = val_number_in_range(trpr["gridBefore"], 0, 16384, false);
  f.grid_after = val_number_in_range(trpr["gridAfter"], 0, 16384, false);
  // Unlike the height, these widths count only when they can be read: a row whose sole child is a
  // w:wBefore without w:type ends up with no record.
  f.width_before = read_style_measurement(trpr["wBefore"]);
  f.width_after = read_style_measurement(trpr["wAfter"]);
  // A w:trHeight keeps the record even if neither its height nor its rule could be read.
  if (f == kUnsetTableRowFormatting && !height) holder.reset();
}

template <class Holder>
void read_cell_properties_into(const XmlElement* tcpr_element, Holder& holder) {
  if (!tcpr_element) return;
  const CellPropertyChildren tcpr(tcpr_element);
  if (!tcpr.any()) return;
  model::TableCellFormatting& f = holder.emplace();
  f.width = read_style_measurement(tcpr["tcW"]);
  read_table_border_sides(tcpr["tcBorders"], f.borders);
  f.margins = read_style_cell_margins(tcpr["tcMar"]);
  read_shading(tcpr["shd"], f.shading);
  f.vertical_align = val_if_allowed(tcpr["vAlign"], "top", "center", "bottom");
  f.text_direction = w_attr_nonempty(tcpr["textDirection"], "val");
  f.grid_span = w_attr_number(tcpr["gridSpan"], "val");
  f.v_merge = read_vertical_merge(tcpr["vMerge"]);
  f.fit_text = on_off_toggle(tcpr["tcFitText"]);
  f.no_wrap = on_off_toggle(tcpr["noWrap"]);
  f.hide_mark = on_off_toggle(tcpr["hideMark"]);
  // Width, borders and margins keep the record by presence, as in the table reader. Shading does
  // not, so a lone w:shd that sets nothing leaves the cell without a record.
  if (f == kUnsetTableCellFormatting && !(tcpr["tcW"] || tcpr["tcBorders"] || tcpr["tcMar"])) {
    holder.reset();
  }
}

}  // namespace

std::optional<model::TableFormatting> read_style_table_properties(const XmlElement* tblpr) {
  std::optional<model::TableFormatting> result;
  read_table_properties_into(tblpr, result);
  return result;
}

// Fills a style's own table properties, which are held in an owned box so that its parent's can be
// laid under them without a copy.
void read_style_table_properties(const XmlElement* tblpr,
                                 model::OwnedOptional<model::TableFormatting>& box) {
  read_table_properties_into(tblpr, box);
}

std::optional<model::TableRowFormatting> read_style_row_properties(const XmlElement* trpr) {
  std::optional<model::TableRowFormatting> result;
  read_row_properties_into(trpr, result);
  return result;
}

// Row properties have no shared overload: the styles part reader reads them straight into each
// style or format and does not pool them.
void read_style_row_properties(const XmlElement* trpr,
                               model::OwnedOptional<model::TableRowFormatting>& box) {
  read_row_properties_into(trpr, box);
}

std::optional<model::TableCellFormatting> read_style_cell_properties(const XmlElement* tcpr) {
  std::optional<model::TableCellFormatting> result;
  read_cell_properties_into(tcpr, result);
  return result;
}

void read_style_cell_properties(const XmlElement* tcpr,
                                model::OwnedOptional<model::TableCellFormatting>& box) {
  read_cell_properties_into(tcpr, box);
}

// Serves the conditional formats, whose table records are pooled by markup. The record is filled
// before the pool remembers it, so building it in place cannot alter one that another format
// holds.
void read_style_table_properties(const XmlElement* tblpr,
                                 model::SharedOptional<model::TableFormatting>& box) {
  read_table_properties_into(tblpr, box);
}

// Used for styles and conditional formats alike, since both take their cell records from one pool.
void read_style_cell_properties(const XmlElement* tcpr,
                                model::SharedOptional<model::TableCellFormatting>& box) {
  read_cell_properties_into(tcpr, box);
}

// Handing over the measurement reader puts each margin side under the same rule as the widths: a
// number and a type, or no value.
std::optional<model::CellMargins> read_style_cell_margins(const XmlElement* element) {
  return read_margin_sides(element, read_style_measurement);
}

}  // namespace qo::reader
