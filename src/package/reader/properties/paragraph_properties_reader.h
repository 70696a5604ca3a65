#pragma once
// A paragraph-properties element (w:pPr) into ParagraphFormatting, with the border reader that
// paragraphs, tables, cells and page borders share and the reader of one paragraph tab stop.
#include <optional>

#include "model/borders.h"
#include "model/paragraph_formatting.h"
#include "model/tab_stop.h"
#include "model/theme.h"
#include "package/reader/properties/property_children.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The children of w:pPr that the paragraph-property readers look at.
inline constexpr ChildNames kParagraphPropertyNames{
    "jc",         "bidi",          "keepNext",   "keepLines",   "widowControl",
    "pageBreakBefore", "contextualSpacing", "suppressLineNumbers", "suppressAutoHyphens",
    "snapToGrid", "autoSpaceDE",   "autoSpaceDN", "spacing",    "ind",
    "pBdr",       "shd",           "tabs",       "numPr",       "outlineLvl",
    "pStyle",     "rPr",           "framePr",    "sectPr"};
using ParagraphPropertyChildren = PropertyChildren<kParagraphPropertyNames>;

// Whether the paragraph mark's w:rPr is read into `run_properties` or left for the caller.
enum class MarkRunProperties : bool { Read, Skip };

// None without an element, and when nothing is set and the element has no w:shd, w:tabs or
// w:rPr child. Values stay as written; styles are not consulted.
std::optional<model::ParagraphFormatting> read_paragraph_properties(const xml::XmlElement* ppr,
                                                                    const model::Theme* theme);
// The same over the children of a w:pPr already filed by name. With MarkRunProperties::Skip the
// w:rPr child still counts for the result being set, but its content is not read.
std::optional<model::ParagraphFormatting> read_paragraph_properties(
    const ParagraphPropertyChildren& ppr, const model::Theme* theme, MarkRunProperties mark);
// read_paragraph_properties of `ppr` into `box`, where the record stays, so the large record is
// not moved there.
void read_paragraph_properties(const xml::XmlElement* ppr, const model::Theme* theme,
                               model::SharedOptional<model::ParagraphFormatting>& box);

// Whether the w:pPr has no listed child but w:pStyle, w:jc and w:numPr, the shape most
// paragraphs have: nothing else is then set, whatever else the reader reads.
bool has_common_paragraph_shape(const ParagraphPropertyChildren& ppr);
// read_paragraph_properties of such a w:pPr, read into the box where the record stays.
void read_common_paragraph_properties(const ParagraphPropertyChildren& ppr,
                                      model::OwnedOptional<model::ParagraphFormatting>& box);

// Unset exactly when the element is absent; `style` "none" when w:val is missing.
std::optional<model::BorderSpec> read_border_spec(const xml::XmlElement* border);
// The same, read into `slot` where the border stays, so the record is not moved there.
void read_border_spec(const xml::XmlElement* border, model::OwnedOptional<model::BorderSpec>& slot);

// Needs a w:pos with digits and a w:val (stored as written, the empty text included).
std::optional<model::TabStop> read_paragraph_tab_stop(const xml::XmlElement& tab);

}  // namespace qo::reader
