/*
 * Walks from a drawing's child nodes down to its shape one link at a time, stopping at the first
 * missing link. The results point into the caller's tree and are valid only while it lives.
 */
#include "package/reader/drawing/shapes/text_box_frame.h"

namespace qo::reader {

using xml::XmlElement;

const XmlElement* find_drawing_frame_element(std::span<const xml::XmlNode> nodes) {
  for (const xml::XmlNode& node : nodes) {
    const XmlElement* element = node.as_element();
    // Nodes that are not elements give null and are skipped.
    if (element != nullptr && (element->name == "wp:inline" || element->name == "wp:anchor")) {
      return element;
    }
  }
  return nullptr;
}

const XmlElement* find_graphic_data(const XmlElement& frame) {
  const XmlElement* graphic = xml::find_child_by_qname(frame, "a:graphic");
  return graphic == nullptr ? nullptr : xml::find_child_by_qname(*graphic, "a:graphicData");
}

std::optional<TextBoxFrame> find_text_box_frame(std::span<const xml::XmlNode> nodes) {
  // Only the first frame is followed: if its chain breaks, later siblings are not tried.
  const XmlElement* frame = find_drawing_frame_element(nodes);
  if (frame == nullptr) return std::nullopt;
  const XmlElement* data = find_graphic_data(*frame);
  if (data == nullptr) return std::nullopt;
  const XmlElement* shape = xml::find_child_by_qname(*data, "wps:wsp");
  if (shape == nullptr || xml::find_child_by_qname(*shape, "wps:txbx") == nullptr) {
    return std::nullopt;
  }
  return TextBoxFrame{frame, shape};
}

}  // namespace qo::reader
