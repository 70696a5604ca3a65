#pragma once
// The list marker a paragraph shows: its numbering reference (own or from its paragraph style),
// the numbering's list rendering with bullet glyphs normalised, and the level's indents where
// the paragraph sets none of its own.
#include <optional>
#include <string>
#include <string_view>

#include "model/list_rendering.h"
#include "model/paragraph_formatting.h"
#include "package/reader/numbering/numbering_lookup.h"
#include "package/reader/styles/style_table.h"
#include "xml/xml_node.h"

namespace qo::reader {

// May copy the style's numbering reference into `formatting` (numPr and numPrFromStyle).
std::optional<model::ListRendering> compute_paragraph_list_rendering(
    model::ParagraphFormatting& formatting, const xml::XmlElement* ppr, const StyleTable* styles,
    const NumberingLookup* numbering);

// The bullet glyph shown for a marker text (symbol-font private-use glyphs mapped to Unicode).
std::string normalize_bullet_marker(std::string_view marker);

}  // namespace qo::reader
