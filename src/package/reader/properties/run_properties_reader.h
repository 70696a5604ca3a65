#pragma once
// A run-properties element (w:rPr) into TextFormatting, with the shading reader and the
// restricted-value reader that other property readers share.
#include <optional>
#include <string>
#include <string_view>

#include "model/shading.h"
#include "model/text_formatting.h"
#include "model/theme.h"
#include "package/reader/properties/property_children.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The children of w:rPr that the run-property and text-effect readers look at.
inline constexpr ChildNames kRunPropertyNames{
    "b",       "bCs",       "i",      "iCs",        "strike",    "dstrike",  "smallCaps",
    "caps",    "vanish",    "emboss", "imprint",    "outline",   "shadow",   "rtl",
    "cs",      "snapToGrid", "sz",    "szCs",       "spacing",   "position", "w",
    "kern",    "vertAlign", "highlight", "effect",  "em",        "rStyle",   "u",
    "color",   "shd",       "rFonts", "lang",       "glow",      "reflection", "textFill",
    "textOutline"};
using RunPropertyChildren = PropertyChildren<kRunPropertyNames>;

// Whether the w:rPr has no listed child but w:b, w:bCs, w:i, w:iCs, w:sz, w:szCs and w:rStyle,
// the shape most runs have: no theme, shading or text effect then applies.
bool has_common_run_shape(const RunPropertyChildren& rpr);
// read_run_properties of such a w:rPr, read into the box where the record stays.
void read_common_run_properties(const RunPropertyChildren& rpr,
                                model::SharedOptional<model::TextFormatting>& box);

// None without an element, and for an element that sets nothing and holds no w:shd.
// Theme font references are resolved into empty font slots only when a theme is given.
std::optional<model::TextFormatting> read_run_properties(const xml::XmlElement* rpr,
                                                         const model::Theme* theme);
// The same over the children of a w:rPr already filed by name.
std::optional<model::TextFormatting> read_run_properties(const RunPropertyChildren& rpr,
                                                         const model::Theme* theme);
// read_run_properties over filed children, read into `box`, which must be empty, where the
// record stays, so the record is not moved there.
// `fonts`, given only for a w:rPr with a w:rFonts child, is taken as what that child reads as,
// so that a reader that has read those fonts before does not read them again.
void read_run_properties(const RunPropertyChildren& rpr, const model::Theme* theme,
                         const model::SharedOptional<model::FontFamily>* fonts,
                         model::SharedOptional<model::TextFormatting>& box);

// w:shd of runs, paragraphs and styles: w:themeFill adds its theme colour to the fill that
// w:fill made, and the fill tint and shade apply to any fill.
std::optional<model::ShadingProperties> read_shading(const xml::XmlElement* shd);
// The same, read into `box` where the shading stays, so the record is not moved there.
void read_shading(const xml::XmlElement* shd, model::OwnedOptional<model::ShadingProperties>& box);

// The element's w:val when it equals one of the allowed texts exactly.
std::optional<std::string> val_if_allowed(const xml::XmlElement* element, std::string_view a,
                                          std::string_view b, std::string_view c);

// The trimmed tag when it has at most 63 characters in parts of 1 to 8 ASCII letters or digits.
std::optional<std::string> valid_language_tag(std::optional<std::string_view> tag);

}  // namespace qo::reader
