#pragma once
// One border line of a border group (table, cell, paragraph and page borders), the ten-side
// border group of tables and cells, and the conditional-format mask of a table row or cell.
#include <optional>
#include <string>
#include <string_view>

#include "model/borders.h"
#include "model/row_cell_formatting.h"
#include "xml/xml_writer.h"

namespace qo::writer {

// The element a border is written as; the numbers are the side indexes of the group writer.
enum class BorderSide {
  Top = 0,
  Bottom = 1,
  Left = 2,
  Right = 3,
  InsideH = 4,
  InsideV = 5,
  Between = 6,
  Bar = 7,
  Start = 8,
  End = 9,
  Tl2br = 10,
  Tr2bl = 11,
};

std::string_view border_element_name(BorderSide side);

// Always an empty element; "nil" and "none" carry nothing but their w:val.
void write_border(xml::XmlWriter& writer, const model::BorderSpec& border, BorderSide side);

// w:tblBorders or w:tcBorders: top, start, left, bottom, end, right, insideH, insideV, tl2br,
// tr2bl, each when present; nothing when no side is.
void write_table_borders(xml::XmlWriter& writer, const std::optional<model::Borders>& borders,
                         std::string_view group_name);

// The twelve flags as "0"/"1" in mask order; empty text when none is set.
std::string write_cnf_style(const std::optional<model::ConditionalFormatStyle>& flags);

}  // namespace qo::writer
