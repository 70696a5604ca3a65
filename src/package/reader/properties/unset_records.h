#pragma once
// Formatting records with nothing set. A property reader compares the record it just read with
// one of these to tell whether the element set anything; they are built once instead of for
// every such comparison.
#include "model/paragraph_formatting.h"
#include "model/row_cell_formatting.h"
#include "model/table_formatting.h"
#include "model/text_formatting.h"

namespace qo::reader {

inline const model::TextFormatting kUnsetTextFormatting{};
inline const model::ParagraphFormatting kUnsetParagraphFormatting{};
inline const model::TableFormatting kUnsetTableFormatting{};
inline const model::TableRowFormatting kUnsetTableRowFormatting{};
inline const model::TableCellFormatting kUnsetTableCellFormatting{};

}  // namespace qo::reader
