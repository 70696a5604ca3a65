/*
 * Reads a gradient stop's position and steps through the matching children of a text body, giving
 * an empty paragraph record for each.
 */
#include "package/reader/drawing_iteration.h"

namespace qo::reader {

double gradient_stop_position(const xml::XmlElement& gs) {
  for (const xml::XmlAttribute& attribute : gs.attributes) {
    // The first "pos" attribute decides; if it has no leading integer the position is 0.
    if (attribute.name == "pos") return xml::parse_leading_int(attribute.value).value_or(0.0);
  }
  return 0.0;
}

std::optional<json::Value> TextBodyParagraphValues::next() {
  while (cursor_ < body_.children.size()) {
    // The cursor advances before the test, so skipped children are not visited again.
    const xml::XmlElement* element = body_.children[cursor_++].as_element();
    if (!element || xml::local_name(element->name) != local_) continue;
    json::Object paragraph;
    paragraph.emplace("type", json::Value("paragraph"));
    paragraph.emplace("formatting", json::Value(json::Object{}));
    paragraph.emplace("content", json::Value(json::Array{}));
    return json::Value(std::move(paragraph));
  }
  return std::nullopt;
}

}  // namespace qo::reader
