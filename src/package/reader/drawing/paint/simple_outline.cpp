/*
 * Reads the width, solid colour and dash preset from the a:ln child alone, with no fallback to a
 * style.
 */
#include "package/reader/drawing/paint/simple_outline.h"

#include <string>

#include "package/reader/drawing/paint/drawingml_color.h"

namespace qo::reader {

std::optional<model::ShapeOutline> read_simple_outline(const xml::XmlElement* shape_properties) {
  if (!shape_properties) return std::nullopt;
  const xml::XmlElement* line = xml::find_child_by_qname(*shape_properties, "a:ln");
  if (!line) return std::nullopt;
  // Checked before anything else is read, so a line with both a width and a:noFill gives no
  // outline at all.
  if (xml::find_child_by_qname(*line, "a:noFill")) return std::nullopt;

  model::ShapeOutline outline;
  // A missing attribute leaves the width unset rather than zero.
  if (const auto width = line->attr(std::nullopt, "w")) outline.width = xml::parse_leading_int(*width);
  if (const xml::XmlElement* solid = xml::find_child_by_qname(*line, "a:solidFill")) {
    outline.color = read_drawingml_color(solid->children);
  }
  if (const xml::XmlElement* dash = xml::find_child_by_qname(*line, "a:prstDash")) {
    if (const auto style = dash->attr(std::nullopt, "val")) outline.style = std::string(*style);
  }
  return outline;
}

}  // namespace qo::reader
