/*
 * Gives the codecs of the formatting records short names in one namespace, as references to the
 * constants from the included headers. No codec is built or copied here. A reference has the same
 * address as the constant it is bound to, so a content codec that stores a pointer to its inner
 * codec points at the original whichever name it used.
 */
#pragma once
// The codecs of the formatting records that block and inline content hold whole, gathered under
// one set of names for the content codecs.
#include "common/json/codec.h"
#include "model/json/formatting/color_value_json.h"
#include "model/json/formatting/list_rendering_json.h"
#include "model/json/formatting/paragraph_formatting_json.h"
#include "model/json/formatting/paragraph_property_change_json.h"
#include "model/json/formatting/revision_info_json.h"
#include "model/json/tables/row_cell_formatting_json.h"
#include "model/json/formatting/run_property_change_json.h"
#include "model/json/document/section_properties_json.h"
#include "model/json/tables/table_formatting_json.h"
#include "model/json/tables/table_property_change_json.h"
#include "model/json/formatting/text_formatting_json.h"

namespace qo::model::formatting {

// Being inline, these references are one entity across the program, however many codec files
// include the header.
inline constexpr const json::Codec<TextFormatting>& kTextFormatting = kTextFormattingJson;
inline constexpr const json::Codec<ColorValue>& kColorValue = kColorValueJson;
inline constexpr const json::Codec<TrackedChangeInfo>& kTrackedChangeInfo = kTrackedChangeInfoJson;
inline constexpr const json::Codec<RunPropertyChange>& kRunPropertyChange = kRunPropertyChangeJson;
inline constexpr const json::Codec<ParagraphFormatting>& kParagraphFormatting =
    kParagraphFormattingJson;
inline constexpr const json::Codec<ParagraphPropertyChange>& kParagraphPropertyChange =
    kParagraphPropertyChangeJson;
inline constexpr const json::Codec<ListRendering>& kListRendering = kListRenderingJson;
inline constexpr const json::Codec<SectionProperties>& kSectionProperties = kSectionPropertiesJson;
inline constexpr const json::Codec<TableFormatting>& kTableFormatting = kTableFormattingJson;
// The row and cell formatting codecs are extern constants defined in row_cell_formatting_json.cpp.
// A constexpr reference needs only their address, so it can bind here although their contents
// cannot be read in a constant expression.
inline constexpr const json::Codec<TableRowFormatting>& kTableRowFormatting =
    kTableRowFormattingJson;
inline constexpr const json::Codec<TableCellFormatting>& kTableCellFormatting =
    kTableCellFormattingJson;
inline constexpr const json::Codec<TablePropertyChange>& kTablePropertyChange =
    kTablePropertyChangeJson;
inline constexpr const json::Codec<TableRowPropertyChange>& kTableRowPropertyChange =
    kTableRowPropertyChangeJson;
inline constexpr const json::Codec<TableCellPropertyChange>& kTableCellPropertyChange =
    kTableCellPropertyChangeJson;
inline constexpr const json::Codec<TableStructuralChangeInfo>& kTableStructuralChangeInfo =
    kTableStructuralChangeInfoJson;

}  // namespace qo::model::formatting
