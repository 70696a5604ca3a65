#pragma once
// A paragraph-properties element (w:pPr) into ParagraphFormatting, with the border reader that
// paragraphs, tables, cells and page borders share and the reader of one paragraph tab stop.
#include <optional>

#include "model/borders.h"
#include "model/paragraph_formatting.h"
#include "model/tab_stop.h"
#include "model/theme.h"
#include "xml/xml_node.h"

namespace qo::reader {

// None without an element, and when nothing is set and the element has no w:shd, w:tabs or
// w:rPr child. Values stay as written; styles are not consulted.
std::optional<model::ParagraphFormatting> read_paragraph_properties(const xml::XmlElement* ppr,
                                                                    const model::Theme* theme);

// Unset exactly when the element is absent; `style` "none" when w:val is missing.
std::optional<model::BorderSpec> read_border_spec(const xml::XmlElement* border);

// Needs a w:pos with digits and a w:val (stored as written, the empty text included).
std::optional<model::TabStop> read_paragraph_tab_stop(const xml::XmlElement& tab);

}  // namespace qo::reader
