#pragma once
// The property elements of tables (w:tblPr), rows (w:trPr) and cells (w:tcPr), each with every
// tracked change of its formatting and, for rows and cells, the structural revision.
#include <span>
#include <string>

#include "model/table.h"

namespace qo::writer {

// Each returns the whole element, or empty text when nothing is to be written.
std::string write_tbl_pr(const model::TableFormatting* formatting,
                         std::span<const model::TablePropertyChange> changes);
std::string write_tr_pr(const model::TableRowFormatting* formatting,
                        std::span<const model::TableRowPropertyChange> changes,
                        const model::TableStructuralChangeInfo* structural);
std::string write_tc_pr(const model::TableCellFormatting* formatting,
                        std::span<const model::TableCellPropertyChange> changes,
                        const model::TableStructuralChangeInfo* structural);

}  // namespace qo::writer
