#pragma once
// Pieces both table-property readers use (tables in stories and table styles): the table look,
// the ten table border sides, band sizes and row grid counts.
#include <optional>
#include <string>
#include <string_view>

#include "model/borders.h"
#include "model/table_formatting.h"
#include "model/table_measurement.h"
#include "package/reader/properties/property_children.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The children of w:tblPr, w:trPr and w:tcPr that the table readers of stories and of table
// styles look at.
inline constexpr ChildNames kTablePropertyNames{
    "tblW",      "jc",       "tblCellSpacing", "tblInd",     "tblBorders",
    "tblCellMar", "tblLayout", "tblStyle",     "tblLook",    "shd",
    "tblOverlap", "tblpPr",  "bidiVisual",     "tblStyleRowBandSize", "tblStyleColBandSize"};
using TablePropertyChildren = PropertyChildren<kTablePropertyNames>;

inline constexpr ChildNames kRowPropertyNames{"trHeight",   "tblHeader", "cantSplit", "jc",
                                              "hidden",     "cnfStyle",  "gridBefore", "gridAfter",
                                              "wBefore",    "wAfter"};
using RowPropertyChildren = PropertyChildren<kRowPropertyNames>;

inline constexpr ChildNames kCellPropertyNames{
    "tcW",    "tcBorders", "tcMar",     "shd",      "vAlign",   "textDirection",
    "gridSpan", "vMerge",  "tcFitText", "noWrap",   "hideMark", "cnfStyle"};
using CellPropertyChildren = PropertyChildren<kCellPropertyNames>;

// Set whenever the element is present: the first eight characters of w:val, its hexadecimal
// bits, then the six flag attributes (off words compared without case).
std::optional<model::TableLook> read_table_look(const xml::XmlElement* look);

// top, bottom, left, right, insideH, insideV, start, end, tl2br, tr2bl; unset when none is set.
std::optional<model::Borders> read_table_border_sides(const xml::XmlElement* borders);
// The same, read into `box` where the sides stay, so the large record is not moved there.
void read_table_border_sides(const xml::XmlElement* borders,
                             model::OwnedOptional<model::Borders>& box);

// The six margin sides, each read by `read_side`; unset when none is set.
std::optional<model::CellMargins> read_margin_sides(
    const xml::XmlElement* margins,
    std::optional<model::TableMeasurement> (*read_side)(const xml::XmlElement*));

// w:val of the element as a number kept only inside [low, high] (low excluded when `above_low`).
std::optional<double> val_number_in_range(const xml::XmlElement* element, double low, double high,
                                          bool above_low);

// The row height: w:val of w:trHeight when above 0, as a "dxa" measurement.
std::optional<model::TableMeasurement> read_row_height(const xml::XmlElement* height);

// "restart" for exactly "restart", otherwise "continue"; unset without the element.
std::optional<std::string> read_vertical_merge(const xml::XmlElement* v_merge);

}  // namespace qo::reader
