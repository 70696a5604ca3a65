#pragma once
// Table, row and cell properties of tables in stories (w:tblPr, w:trPr, w:tcPr), with their
// sub-readers. Table styles use the twins in style_table_properties_reader.h, whose rules differ.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "model/borders.h"
#include "model/row_cell_formatting.h"
#include "model/shading.h"
#include "model/table_formatting.h"
#include "model/table_measurement.h"
#include "xml/xml_node.h"

namespace qo::reader {

std::optional<model::TableFormatting> read_table_properties(const xml::XmlElement* tblpr);
std::optional<model::TableRowFormatting> read_row_properties(const xml::XmlElement* trpr);
std::optional<model::TableCellFormatting> read_cell_properties(const xml::XmlElement* tcpr);

// Present whenever the element is: w:w (0 without digits), w:type among dxa/nil/pct/auto,
// else "dxa".
std::optional<model::TableMeasurement> read_table_measurement(const xml::XmlElement* element);
std::optional<model::CellMargins> read_cell_margins(const xml::XmlElement* element);
std::optional<model::Borders> read_table_borders(const xml::XmlElement* element);

// w:shd of a story table or cell: w:themeFill replaces the fill w:fill made.
std::optional<model::ShadingProperties> read_table_shading(const xml::XmlElement* shd);

std::optional<model::ConditionalFormatStyle> read_conditional_format_style(
    const xml::XmlElement* cnf);

// The element's attribute w:`attribute` when it equals one of the allowed texts.
std::optional<std::string> attr_if_allowed(const xml::XmlElement* element,
                                           std::string_view attribute,
                                           std::initializer_list<std::string_view> allowed);

}  // namespace qo::reader
