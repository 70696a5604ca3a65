/*
 * Turns the fill children of an element into a ShapeFill at two levels of detail. read_shape_fill
 * decides which kind is present and resolves only a solid colour, while read_gradient_fill takes
 * the children of the gradient element itself and adds angle, type and stops. Both start from
 * fill_of_type and get their colours from read_drawingml_color.
 */
#include "package/reader/drawing/paint/shape_fill.h"

#include <string>
#include <string_view>
#include <utility>

#include "package/reader/drawing/support/drawing_elements.h"
#include "package/reader/drawing/paint/drawingml_color.h"
#include "package/reader/drawing/shapes/drawing_iteration.h"

namespace qo::reader {
namespace {

// Without a path element the gradient is linear; a path element with a missing or other path value
// gives "path".
std::string gradient_type(const xml::XmlElement* path) {
  if (!path) return "linear";
  const auto shape = path->attr(std::nullopt, "path");
  if (shape == "circle") return "radial";
  if (shape == "rect") return "rectangular";
  return "path";
}

model::ShapeFill fill_of_type(std::string type) {
  model::ShapeFill fill;
  fill.type = std::move(type);
  return fill;
}

}  // namespace

std::optional<model::ShapeFill> read_shape_fill(const xml::XmlElement* parent) {
  if (!parent) return std::nullopt;
  if (xml::find_child_by_qname(*parent, "a:noFill")) return fill_of_type("none");
  if (const xml::XmlElement* solid = xml::find_child_by_qname(*parent, "a:solidFill")) {
    model::ShapeFill fill = fill_of_type("solid");
    fill.color = read_drawingml_color(solid->children);
    return fill;
  }
  if (xml::find_child_by_qname(*parent, "a:gradFill")) return fill_of_type("gradient");
  return std::nullopt;
}

model::ShapeFill read_gradient_fill(std::span<const xml::XmlNode> children) {
  model::GradientFill gradient;
  if (const xml::XmlElement* linear = first_element_by_qname(children, "a:lin")) {
    if (const auto angle = linear->attr(std::nullopt, "ang")) {
      // The attribute counts 60000ths of a degree, so "5400000" becomes 90.0. Unreadable text
      // leaves the angle unset.
      if (const auto value = xml::parse_leading_int(*angle)) gradient.angle = *value / 60000.0;
    }
  }
  gradient.type = gradient_type(first_element_by_qname(children, "a:path"));
  GradientStops stops(first_element_by_qname(children, "a:gsLst"),
                      [](std::span<const xml::XmlNode> stop) { return read_drawingml_color(stop); });
  while (auto stop = next_gradient_stop(stops)) {
    // A stop arrives as a pair with the colour first and the position second.
    gradient.stops.push_back({.position = stop->second, .color = std::move(stop->first)});
  }
  model::ShapeFill fill = fill_of_type("gradient");
  fill.gradient = std::move(gradient);
  return fill;
}

}  // namespace qo::reader
