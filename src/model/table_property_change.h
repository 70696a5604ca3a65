#pragma once
// Tracked changes of table, row and cell formatting, and tracked structural row/cell changes.
#include <optional>
#include <string>

#include "model/revision_info.h"
#include "model/row_cell_formatting.h"
#include "model/table_formatting.h"

namespace qo::model {

// `type` is free text: the document reader sets "tablePropertyChange" and its row/cell twins,
// but a record read from JSON keeps whatever text it was given.
struct TablePropertyChange {
  std::string type;
  TrackedChangeInfo info;
  std::optional<TableFormatting> previous_formatting;
  std::optional<TableFormatting> current_formatting;

  bool operator==(const TablePropertyChange&) const = default;
};

struct TableRowPropertyChange {
  std::string type;
  TrackedChangeInfo info;
  std::optional<TableRowFormatting> previous_formatting;
  std::optional<TableRowFormatting> current_formatting;

  bool operator==(const TableRowPropertyChange&) const = default;
};

struct TableCellPropertyChange {
  std::string type;
  TrackedChangeInfo info;
  std::optional<TableCellFormatting> previous_formatting;
  std::optional<TableCellFormatting> current_formatting;

  bool operator==(const TableCellPropertyChange&) const = default;
};

// An inserted or deleted row, or an inserted, deleted or merged cell.
struct TableStructuralChangeInfo {
  std::string type;  // "tableRowInsertion", ..., "tableCellMerge" from a document
  TrackedChangeInfo info;
  std::optional<std::string> v_merge;       // w:cellMerge w:vMerge
  std::optional<std::string> v_merge_orig;  // w:cellMerge w:vMergeOrig

  bool operator==(const TableStructuralChangeInfo&) const = default;
};

}  // namespace qo::model
