#pragma once
// Who and when of tracked changes, and the tracked formatting changes of tables, rows and cells.
#include <optional>
#include <vector>

#include "model/revision_info.h"
#include "model/row_cell_formatting.h"
#include "model/table_formatting.h"
#include "model/table_property_change.h"
#include "xml/xml_node.h"

namespace qo::reader {

// id: the non-negative leading integer of w:id, else 0; author trimmed, "Unknown" when empty;
// date trimmed, unset when empty.
model::TrackedChangeInfo read_tracked_change_info(const xml::XmlElement& element);

// The w:tblPrChange children of a w:tblPr; unset when none yields a record.
std::optional<std::vector<model::TablePropertyChange>> read_tbl_pr_changes(
    const xml::XmlElement* tbl_pr, const std::optional<model::TableFormatting>& current);

std::optional<model::TablePropertyChange> read_tbl_pr_change(
    const xml::XmlElement& change, const std::optional<model::TableFormatting>& current);
std::optional<model::TableRowPropertyChange> read_tr_pr_change(
    const xml::XmlElement& change, const std::optional<model::TableRowFormatting>& current);
std::optional<model::TableCellPropertyChange> read_tc_pr_change(
    const xml::XmlElement& change, const std::optional<model::TableCellFormatting>& current);

}  // namespace qo::reader
