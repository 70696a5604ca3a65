#pragma once
// Small readers for VML shapes: the CSS-like style attribute, CSS numbers and lengths, colour
// texts, and the test that tells a watermark shape from an ordinary one. None of them fails:
// what cannot be read gives nothing or the documented default.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/reader/parts/ordered_map.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Declarations by lower-cased property name, in order of first appearance.
using VmlStyle = OrderedMap<std::string>;

VmlStyle parse_vml_style(std::optional<std::string_view> style);

// The leading CSS number of the trimmed text, when finite.
std::optional<double> parse_css_number(std::string_view text);

// A length in CSS pixels (96 to the inch); `bare_is_points` reads unitless numbers as points.
std::optional<double> parse_css_length_px(std::optional<std::string_view> text,
                                          bool bare_is_points);

// A "#"-hex colour or one of the sixteen basic names; "#C0C0C0" for anything else.
std::string normalize_vml_color(std::optional<std::string_view> color);

// Appends the v:shape elements of the subtree in document order, at most 10000, none deeper
// than 256 levels.
void collect_vml_shapes(const xml::XmlElement& element, int depth,
                        std::vector<const xml::XmlElement*>& shapes);

// `lowered_id` is the shape's id attribute with ASCII letters lower-cased.
bool is_watermark_shape(const xml::XmlElement& shape, std::string_view lowered_id);

}  // namespace qo::reader
