#pragma once
// A table (w:tbl) with its rows (w:tr) and cells (w:tc). A cell holds a block list, so tables
// nest; the blocks below a cell are shared handles again.
#include <optional>
#include <string>
#include <vector>

#include "model/shared_handle.h"
#include "model/block_content.h"
#include "model/row_cell_formatting.h"
#include "model/table_formatting.h"
#include "model/table_property_change.h"

namespace qo::model {

struct TableCell {
  std::string type = "tableCell";
  // Shared: the cells of a table mostly state their properties alike.
  SharedOptional<TableCellFormatting> formatting;
  std::optional<std::vector<TableCellPropertyChange>> property_changes;
  OwnedOptional<TableStructuralChangeInfo> structural_change;
  std::vector<BlockContent> content;

  bool operator==(const TableCell&) const = default;
};

struct TableRow {
  std::string type = "tableRow";
  OwnedOptional<TableRowFormatting> formatting;
  std::optional<std::vector<TableRowPropertyChange>> property_changes;
  OwnedOptional<TableStructuralChangeInfo> structural_change;
  std::vector<TableCell> cells;

  bool operator==(const TableRow&) const = default;
};

struct Table {
  std::string type = "table";
  OwnedOptional<TableFormatting> formatting;
  std::optional<std::vector<TablePropertyChange>> property_changes;
  std::optional<std::vector<double>> column_widths;  // grid column widths in twips
  std::vector<TableRow> rows;

  bool operator==(const Table&) const = default;
};

}  // namespace qo::model
