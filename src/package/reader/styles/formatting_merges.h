#pragma once
// The only way formatting records are layered: base and overlay in, a new record out. A field
// the overlay sets wins (an explicit false included); nested records follow their own rules,
// which differ between run, paragraph and table formatting on purpose.
#include <optional>

#include "model/borders.h"
#include "model/color_value.h"
#include "model/font_family.h"
#include "model/paragraph_formatting.h"
#include "model/row_cell_formatting.h"
#include "model/shading.h"
#include "model/table_formatting.h"
#include "model/text_formatting.h"

namespace qo::reader {

std::optional<model::TextFormatting> merge_run_properties(
    const std::optional<model::TextFormatting>& base,
    const std::optional<model::TextFormatting>& overlay);
std::optional<model::ParagraphFormatting> merge_paragraph_properties(
    const std::optional<model::ParagraphFormatting>& base,
    const std::optional<model::ParagraphFormatting>& overlay);
// `base` laid under `record` where it stands: `record` becomes what the merge of `base` with
// `record` over it gives, without copying the fields `record` sets over.
void underlay_run_properties(model::TextFormatting& record, const model::TextFormatting& base);
void underlay_paragraph_properties(model::ParagraphFormatting& record,
                                   const model::ParagraphFormatting& base);
void underlay_table_properties(model::TableFormatting& record, const model::TableFormatting& base);
void underlay_table_row_formatting(model::TableRowFormatting& record,
                                   const model::TableRowFormatting& base);
void underlay_cell_properties(model::TableCellFormatting& record,
                              const model::TableCellFormatting& base);

std::optional<model::TableFormatting> merge_table_properties(
    const std::optional<model::TableFormatting>& base,
    const std::optional<model::TableFormatting>& overlay);
std::optional<model::TableRowFormatting> merge_table_row_formatting(
    const std::optional<model::TableRowFormatting>& base,
    const std::optional<model::TableRowFormatting>& overlay);
std::optional<model::TableCellFormatting> merge_cell_properties(
    const std::optional<model::TableCellFormatting>& base,
    const std::optional<model::TableCellFormatting>& overlay);

// The nested merge of a colour field.
model::ColorValue merge_color(const std::optional<model::ColorValue>& base,
                              const model::ColorValue& overlay);

// One font slot pair (name and theme name): both come from the overlay when it sets either.
void merge_font_slot(std::optional<std::string>& name, std::optional<std::string>& theme,
                     const std::optional<std::string>& overlay_name,
                     const std::optional<std::string>& overlay_theme);

}  // namespace qo::reader
