#pragma once
// Table, row and cell properties of table styles and their conditional formats. They fill the
// same records as the story readers but measure, switch and shade by the style rules: a
// measurement needs both w:w and w:type, toggles can be false, shading keeps rgb beside a theme fill.
#include <optional>

#include "model/borders.h"
#include "model/shared_handle.h"
#include "model/row_cell_formatting.h"
#include "model/table_formatting.h"
#include "model/table_measurement.h"
#include "xml/xml_node.h"

namespace qo::reader {

std::optional<model::TableFormatting> read_style_table_properties(const xml::XmlElement* tblpr);
std::optional<model::TableRowFormatting> read_style_row_properties(const xml::XmlElement* trpr);
std::optional<model::TableCellFormatting> read_style_cell_properties(const xml::XmlElement* tcpr);
// The same, read into `box`, which must be empty: a style keeps these records boxed, so they are
// built where they stay.
void read_style_table_properties(const xml::XmlElement* tblpr,
                                 model::OwnedOptional<model::TableFormatting>& box);
void read_style_row_properties(const xml::XmlElement* trpr,
                               model::OwnedOptional<model::TableRowFormatting>& box);
void read_style_cell_properties(const xml::XmlElement* tcpr,
                                model::OwnedOptional<model::TableCellFormatting>& box);
void read_style_table_properties(const xml::XmlElement* tblpr,
                                 model::SharedOptional<model::TableFormatting>& box);
void read_style_cell_properties(const xml::XmlElement* tcpr,
                                model::SharedOptional<model::TableCellFormatting>& box);
std::optional<model::CellMargins> read_style_cell_margins(const xml::XmlElement* element);

// Unset unless w:w gives a number and w:type is non-empty; the type is kept as written.
std::optional<model::TableMeasurement> read_style_measurement(const xml::XmlElement* element);

}  // namespace qo::reader
