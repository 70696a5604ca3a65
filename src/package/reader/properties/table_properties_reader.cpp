/*
 * Reads the property elements of tables, rows and cells into optional records. Each of the three
 * main readers gathers the children of its element into a lookup by name and hands each child it
 * wants, or null where there is none, to a small sub-reader. A record that ends up equal to its
 * unset form is returned as no record, so callers see no difference between an element with
 * nothing usable and a missing one. Cells holding only the common children take a shorter path
 * that must give the same result as the full one. Measurements, margins, borders and shading go
 * through sub-readers that tables and cells share.
 */
#include "package/reader/properties/table_properties_reader.h"

#include <array>
#include <cstdint>
#include <utility>

#include "common/utf8.h"
#include "package/reader/properties/color_attrs.h"
#include "package/reader/properties/on_off_rules.h"
#include "package/reader/properties/property_lookup.h"
#include "package/reader/properties/table_property_parts.h"
#include "package/reader/properties/unset_records.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// "start" is folded into "left" here, so later code sees one word for both. Rows do not use this
// function: their jc goes through attr_if_allowed, where "start" gives no value.
std::optional<std::string> table_justification(const XmlElement* jc) {
  auto value = w_attr(jc, "val");
  if (!value) return std::nullopt;
  if (*value == "start") return std::string("left");
  if (*value == "left" || *value == "center" || *value == "right") return value;
  return std::nullopt;
}

// An anchor word outside the three is dropped on its own; the other floating values are still
// read.
std::optional<std::string> anchor(const XmlElement* tblpp, std::string_view name) {
  auto value = w_attr(tblpp, name);
  if (value && (*value == "page" || *value == "text" || *value == "margin")) return value;
  return std::nullopt;
}

std::optional<model::FloatingTableProperties> read_floating(const XmlElement* tblpp) {
  if (!tblpp) return std::nullopt;
  model::FloatingTableProperties floating;
  floating.horz_anchor = anchor(tblpp, "horzAnchor");
  floating.vert_anchor = anchor(tblpp, "vertAnchor");
  floating.tblp_x = w_attr_number(tblpp, "tblpX");
  floating.tblp_x_spec = w_attr_nonempty(tblpp, "tblpXSpec");
  floating.tblp_y = w_attr_number(tblpp, "tblpY");
  floating.tblp_y_spec = w_attr_nonempty(tblpp, "tblpYSpec");
  floating.top_from_text = w_attr_number(tblpp, "topFromText");
  floating.bottom_from_text = w_attr_number(tblpp, "bottomFromText");
  floating.left_from_text = w_attr_number(tblpp, "leftFromText");
  floating.right_from_text = w_attr_number(tblpp, "rightFromText");
  // A tblpPr that yields no value is treated like a missing one, so a floating record that exists
  // holds at least one value.
  if (floating == model::FloatingTableProperties{}) return std::nullopt;
  return floating;
}

// Passes on only the plain colour text and leaves the other three arguments unset;
// read_table_shading fills in the theme parts itself afterwards.
std::optional<model::ColorValue> single_colour(std::optional<std::string> value) {
  if (!value) return std::nullopt;
  return color_value_from_attrs(*value, std::nullopt, std::nullopt, std::nullopt);
}

// Each cnfStyle position of the twelve-character w:val, in flag order.
constexpr std::optional<bool> model::ConditionalFormatStyle::*kCnfPositions[12] = {
    &model::ConditionalFormatStyle::first_row,    &model::ConditionalFormatStyle::last_row,
    &model::ConditionalFormatStyle::first_column, &model::ConditionalFormatStyle::last_column,
    &model::ConditionalFormatStyle::odd_v_band,   &model::ConditionalFormatStyle::even_v_band,
    &model::ConditionalFormatStyle::odd_h_band,   &model::ConditionalFormatStyle::even_h_band,
    &model::ConditionalFormatStyle::nw_cell,      &model::ConditionalFormatStyle::ne_cell,
    &model::ConditionalFormatStyle::sw_cell,      &model::ConditionalFormatStyle::se_cell};

// Pairs an attribute name with the member it sets, so that one loop can handle all twelve flags.
struct CnfAttribute {
  std::string_view name;
  std::optional<bool> model::ConditionalFormatStyle::*flag;
};

// The order here is free because each entry names its own member, and the horizontal bands do come
// before the vertical ones. In kCnfPositions the order carries the meaning and has the vertical
// bands first, so the two tables must not be aligned with each other.
constexpr CnfAttribute kCnfAttributes[12] = {
    {"firstRow", &model::ConditionalFormatStyle::first_row},
    {"lastRow", &model::ConditionalFormatStyle::last_row},
    {"firstColumn", &model::ConditionalFormatStyle::first_column},
    {"lastColumn", &model::ConditionalFormatStyle::last_column},
    {"oddHBand", &model::ConditionalFormatStyle::odd_h_band},
    {"evenHBand", &model::ConditionalFormatStyle::even_h_band},
    {"oddVBand", &model::ConditionalFormatStyle::odd_v_band},
    {"evenVBand", &model::ConditionalFormatStyle::even_v_band},
    {"firstRowFirstColumn", &model::ConditionalFormatStyle::nw_cell},
    {"firstRowLastColumn", &model::ConditionalFormatStyle::ne_cell},
    {"lastRowFirstColumn", &model::ConditionalFormatStyle::sw_cell},
    {"lastRowLastColumn", &model::ConditionalFormatStyle::se_cell}};

// The children of the w:tcPr most cells have, which leave every other member unset.
constexpr std::uint64_t kCommonCellChildren =
    CellPropertyChildren::set_of({"tcW", "gridSpan", "vMerge", "vAlign"});

// read_cell_properties for a w:tcPr of only those children.
std::optional<model::TableCellFormatting> read_common_cell_properties(
    const CellPropertyChildren& tcpr) {
  // The rules for these four members are repeated in read_cell_properties. A change to one copy
  // has to be made in the other, or a cell's width or span would depend on which unrelated
  // children it has.
  std::optional<model::TableCellFormatting> result(std::in_place);
  model::TableCellFormatting& f = *result;
  f.width = read_table_measurement(tcpr["tcW"]);
  f.vertical_align = attr_if_allowed(tcpr["vAlign"], "val", {"top", "center", "bottom"});
  const auto span = w_attr_number(tcpr["gridSpan"], "val");
  // A span of 1 is the same as no span and stays unset, as do 0 and negative numbers; 3 is stored
  // as 3.
  if (span && *span > 1) f.grid_span = span;
  f.v_merge = read_vertical_merge(tcpr["vMerge"]);
  // Testing four members is enough because nothing else has been written, which spares a
  // comparison of the whole record.
  if (!f.width && !f.vertical_align && !f.grid_span && !f.v_merge) result.reset();
  return result;
}

// The order fixes the indexes used in read_table_measurement: result 0 is the number, result 1 the
// type.
constexpr std::array<std::string_view, 2> kMeasurementAttributes{"w", "type"};

// The characters of a text (Unicode scalar values), when it has exactly `count` of them.
std::optional<std::u32string> exact_scalars(std::string_view utf8, std::size_t count);

}  // namespace

std::optional<model::TableFormatting> read_table_properties(const XmlElement* tblpr_element) {
  if (!tblpr_element) return std::nullopt;
  const TablePropertyChildren tblpr(tblpr_element);
  std::optional<model::TableFormatting> result(std::in_place);  // returned by name, never moved
  model::TableFormatting& f = *result;
  f.width = read_table_measurement(tblpr["tblW"]);
  f.justification = table_justification(tblpr["jc"]);
  f.cell_spacing = read_table_measurement(tblpr["tblCellSpacing"]);
  f.indent = read_table_measurement(tblpr["tblInd"]);
  f.borders = read_table_borders(tblpr["tblBorders"]);
  f.cell_margins = read_cell_margins(tblpr["tblCellMar"]);
  f.layout = attr_if_allowed(tblpr["tblLayout"], "type", {"fixed", "autofit"});
  f.style_id = w_attr_nonempty(tblpr["tblStyle"], "val");
  f.look = read_table_look(tblpr["tblLook"]);
  f.shading = read_table_shading(tblpr["shd"]);
  f.overlap = attr_if_allowed(tblpr["tblOverlap"], "val", {"never", "overlap"});
  f.floating = read_floating(tblpr["tblpPr"]);
  f.bidi = presence_flag(tblpr["bidiVisual"]);
  // The lower bound is excluded, so 0 gives no band size, while 1 to 1024 are kept. A larger
  // number is dropped, not clamped to 1024.
  f.style_row_band_size = val_number_in_range(tblpr["tblStyleRowBandSize"], 0, 1024, true);
  f.style_col_band_size = val_number_in_range(tblpr["tblStyleColBandSize"], 0, 1024, true);
  // An empty tblW is enough to keep the record, since it reads as a measurement of 0 "dxa"; so is
  // an empty tblLook, which also gives a value whenever it is present.
  if (f == kUnsetTableFormatting) result.reset();
  return result;
}

std::optional<model::TableRowFormatting> read_row_properties(const XmlElement* trpr_element) {
  if (!trpr_element) return std::nullopt;
  const RowPropertyChildren trpr(trpr_element);
  std::optional<model::TableRowFormatting> result(std::in_place);  // returned by name, never moved
  model::TableRowFormatting& f = *result;
  const XmlElement* height = trpr["trHeight"];
  f.height = read_row_height(height);
  if (height) {
    // The rule is read independently of the height. With a val of 0 and an hRule of "exact", the
    // height stays unset but the rule is stored.
    f.height_rule = attr_if_allowed(height, "hRule", {"auto", "exact", "atLeast"});
  }
  f.header = presence_flag(trpr["tblHeader"]);
  f.cant_split = presence_flag(trpr["cantSplit"]);
  f.justification = attr_if_allowed(trpr["jc"], "val", {"left", "center", "right"});
  f.hidden = presence_flag(trpr["hidden"]);
  f.conditional_format = read_conditional_format_style(trpr["cnfStyle"]);
  // Here the lower bound is included, unlike the band sizes of a table: 0 is kept as an explicit
  // value, 16384 is the last number accepted and 16385 leaves the member unset.
  f.grid_before = val_number_in_range(trpr["gridBefore"], 0, 16384, false);
  f.grid_after = val_number_in_range(trpr["gridAfter"], 0, 16384, false);
  f.width_before = read_table_measurement(trpr["wBefore"]);
  f.width_after = read_table_measurement(trpr["wAfter"]);
  if (f == kUnsetTableRowFormatting) result.reset();
  return result;
}

std::optional<model::TableCellFormatting> read_cell_properties(const XmlElement* tcpr_element) {
  if (!tcpr_element) return std::nullopt;
  const CellPropertyChildren tcpr(tcpr_element);
  // For such a cell the other eight lookups below would find nothing, so skipping them does not
  // change the result.
  if (tcpr.only(kCommonCellChildren)) return read_common_cell_properties(tcpr);
  std::optional<model::TableCellFormatting> result(std::in_place);  // returned by name, never moved
  model::TableCellFormatting& f = *result;
  f.width = read_table_measurement(tcpr["tcW"]);
  f.borders = read_table_borders(tcpr["tcBorders"]);
  f.margins = read_cell_margins(tcpr["tcMar"]);
  f.shading = read_table_shading(tcpr["shd"]);
  f.vertical_align = attr_if_allowed(tcpr["vAlign"], "val", {"top", "center", "bottom"});
  f.text_direction = w_attr_nonempty(tcpr["textDirection"], "val");
  const auto span = w_attr_number(tcpr["gridSpan"], "val");
  // Same rule as in read_common_cell_properties: only a span above 1 is stored.
  if (span && *span > 1) f.grid_span = span;
  f.v_merge = read_vertical_merge(tcpr["vMerge"]);
  f.fit_text = presence_flag(tcpr["tcFitText"]);
  f.no_wrap = presence_flag(tcpr["noWrap"]);
  f.hide_mark = presence_flag(tcpr["hideMark"]);
  f.conditional_format = read_conditional_format_style(tcpr["cnfStyle"]);
  if (f == kUnsetTableCellFormatting) result.reset();
  return result;
}

std::optional<model::TableMeasurement> read_table_measurement(const XmlElement* element) {
  if (!element) return std::nullopt;
  model::TableMeasurement measurement;
  const auto found = w_attrs<kMeasurementAttributes>(*element);
  // A number that cannot be read becomes 0 and does not make the measurement unset. Nothing is
  // converted to another unit: a w of 2500 with type "pct" is stored as 2500 and "pct".
  measurement.value = as_number(found[0]).value_or(0.0);
  const auto type = found[1];
  const bool known = type && (*type == "dxa" || *type == "nil" || *type == "pct" || *type == "auto");
  // An unknown type changes only the unit word; a w of 50 with an unlisted type becomes 50 "dxa".
  measurement.type = known ? *type : "dxa";
  return measurement;
}

std::optional<model::CellMargins> read_cell_margins(const XmlElement* element) {
  // The reader is called for every side, with null for an absent one, so it relies on
  // read_table_measurement returning unset for null.
  return read_margin_sides(element, read_table_measurement);
}

std::optional<model::Borders> read_table_borders(const XmlElement* element) {
  return read_table_border_sides(element);
}

std::optional<model::ShadingProperties> read_table_shading(const XmlElement* shd) {
  if (!shd) return std::nullopt;
  model::ShadingProperties shading;
  shading.fill = single_colour(w_attr_nonempty(shd, "fill"));
  // A theme fill replaces the whole colour. With a fill of FF0000 and a themeFill of accent1, only
  // accent1 and its tint and shade remain.
  if (auto theme_fill = w_attr_nonempty(shd, "themeFill")) {
    model::ColorValue fill;
    fill.theme_color = std::move(theme_fill);
    fill.theme_tint = w_attr_nonempty(shd, "themeFillTint");
    fill.theme_shade = w_attr_nonempty(shd, "themeFillShade");
    shading.fill = std::move(fill);
  }
  shading.color = single_colour(w_attr_nonempty(shd, "color"));
  if (auto theme_color = w_attr_nonempty(shd, "themeColor")) {
    // Unlike the fill, the theme parts are added to the colour already read, so a plain value and
    // a theme name can stand side by side. A fresh colour is needed when only the theme name is
    // given.
    if (!shading.color) shading.color.emplace();
    shading.color->theme_color = std::move(theme_color);
    shading.color->theme_tint = w_attr(shd, "themeTint");
    shading.color->theme_shade = w_attr(shd, "themeShade");
  }
  shading.pattern = w_attr_nonempty(shd, "val");
  if (!shading.color && !shading.fill && !shading.pattern) return std::nullopt;
  return shading;
}

std::optional<model::ConditionalFormatStyle> read_conditional_format_style(const XmlElement* cnf) {
  if (!cnf) return std::nullopt;
  model::ConditionalFormatStyle style;
  if (const auto value = cnf->attr("w", "val")) {
    // Text that is not exactly twelve characters long is ignored as a whole, since a position
    // would no longer identify a flag.
    if (const auto positions = exact_scalars(*value, 12)) {
      // Each position sets its flag to true or false, so none stays unset. For "000000100000"
      // index 6 is '1', which makes odd_h_band true and the other eleven flags false.
      for (std::size_t i = 0; i < 12; ++i) style.*kCnfPositions[i] = (*positions)[i] == U'1';
    }
  }
  // The named attributes come second so that they override the positions: a first_row made true by
  // val turns false when firstRow holds an off word. Flags without an attribute keep what val gave
  // them.
  for (const CnfAttribute& attribute : kCnfAttributes) {
    if (const auto value = cnf->attr("w", attribute.name)) {
      style.*attribute.flag = !is_off_value(*value);
    }
  }
  // False differs from unset, so a val of twelve zeros still returns a record, with every flag
  // explicitly false.
  if (style == model::ConditionalFormatStyle{}) return std::nullopt;
  return style;
}

// The comparison is exact, including case. The element may be null, as for a row without jc, and
// then there is no value.
std::optional<std::string> attr_if_allowed(const XmlElement* element, std::string_view attribute,
                                           std::initializer_list<std::string_view> allowed) {
  auto value = w_attr(element, attribute);
  if (!value) return std::nullopt;
  for (std::string_view candidate : allowed) {
    if (*value == candidate) return value;
  }
  return std::nullopt;
}

namespace {

// Counts decoded characters, not bytes, so twelve two-byte characters pass for a count of 12
// although they take 24 bytes.
std::optional<std::u32string> exact_scalars(std::string_view utf8, std::size_t count) {
  std::u32string scalars;
  std::size_t offset = 0;
  while (offset < utf8.size()) {
    const std::int32_t code_point = next_utf8_code_point(utf8, offset);
    // Malformed input fails the whole text. The size test fires on the first character beyond the
    // count, so a very long value is not decoded to its end.
    if (code_point < 0 || scalars.size() == count) return std::nullopt;
    scalars.push_back(static_cast<char32_t>(code_point));
  }
  if (scalars.size() != count) return std::nullopt;
  return scalars;
}

}  // namespace

}  // namespace qo::reader
