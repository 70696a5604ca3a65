#pragma once
// JSON form of the tracked changes of table, row and cell formatting ("type" and "info"
// required, "previousFormatting" and "currentFormatting" optional) and of a structural row or
// cell change ("type" and "info" required, "vMerge" and "vMergeOrig" optional); arrays of
// exactly four elements. Read from buffered content only, like the tables that hold them.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/table_property_change.h"

namespace qo::model {

extern const json::Codec<TablePropertyChange> kTablePropertyChangeJson;
extern const json::Codec<TableRowPropertyChange> kTableRowPropertyChangeJson;
extern const json::Codec<TableCellPropertyChange> kTableCellPropertyChangeJson;
extern const json::Codec<std::vector<TablePropertyChange>> kTablePropertyChangesJson;
extern const json::Codec<std::vector<TableRowPropertyChange>> kTableRowPropertyChangesJson;
extern const json::Codec<std::vector<TableCellPropertyChange>> kTableCellPropertyChangesJson;
extern const json::Codec<TableStructuralChangeInfo> kTableStructuralChangeInfoJson;

// The value of a cell's "propertyChanges" once the holder has taken null as an absent list: an
// array, read element by element; the first failing element fails the list.
json::Result<std::vector<TableCellPropertyChange>> read_table_cell_property_changes_from_content(
    const json::Content& content);

// 0 "type", 1 "info", 2 "vMerge", 3 "vMergeOrig", 4 any other key.
std::size_t match_table_structural_change_field_bytes(std::string_view key);

// Add "structuralChange" (null when absent).
void table_structural_change_info_to_value(json::Object& holder,
                                           const std::optional<TableStructuralChangeInfo>& change);
void write_table_structural_change_info_json(json::Emitter& out,
                                             const std::optional<TableStructuralChangeInfo>& change);

}  // namespace qo::model
