/*
 * Supplies the position of a gradient stop and the stepping over the paragraphs of a text body.
 */
#include "package/reader/drawing/shapes/drawing_iteration.h"

#include "model/paragraph.h"

namespace qo::reader {

double gradient_stop_position(const xml::XmlElement& gs) {
  for (const xml::XmlAttribute& attribute : gs.attributes) {
    // The first pos decides; text that does not parse gives 0, like a missing attribute.
    if (attribute.name == "pos") return xml::parse_leading_int(attribute.value).value_or(0.0);
  }
  return 0.0;
}

std::optional<model::BlockContent> TextBodyParagraphs::next() {
  while (cursor_ < body_.children.size()) {
    // Advances before testing, so each call resumes after the previous match.
    const xml::XmlElement* element = body_.children[cursor_++].as_element();
    if (!element || xml::local_name(element->name) != local_) continue;
    model::Paragraph paragraph;
    paragraph.formatting.emplace();
    return model::BlockContent(model::Shared<model::Paragraph>::make(std::move(paragraph)));
  }
  return std::nullopt;
}

}  // namespace qo::reader
