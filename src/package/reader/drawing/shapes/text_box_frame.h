#pragma once
// The chain of elements that makes a w:drawing a text box: its first wp:inline or wp:anchor,
// a:graphic, a:graphicData and a wps:wsp holding a wps:txbx.
#include <optional>
#include <span>

#include "xml/xml_node.h"

namespace qo::reader {

struct TextBoxFrame {
  const xml::XmlElement* frame = nullptr;  // the wp:inline or wp:anchor
  const xml::XmlElement* shape = nullptr;  // the wps:wsp
};

// The first node named wp:inline or wp:anchor (whole qualified names), followed through the
// first child of each name; none when a link is missing or the shape has no wps:txbx.
std::optional<TextBoxFrame> find_text_box_frame(std::span<const xml::XmlNode> nodes);

// The first node named exactly wp:inline or wp:anchor, or null.
const xml::XmlElement* find_drawing_frame_element(std::span<const xml::XmlNode> nodes);

// The frame's a:graphic / a:graphicData, or null when a link is missing.
const xml::XmlElement* find_graphic_data(const xml::XmlElement& frame);

}  // namespace qo::reader
