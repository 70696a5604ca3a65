/*
 * Collects a shape's effects into one flat list: the entries of its effectLst in document order,
 * then a marker for an effectDag, then one entry for the style's effect reference. Each recognised
 * element is mapped to a kind with the fields that suit it; others are kept as unknown with their
 * name.
 */
#include "package/reader/drawing/paint/shape_effects.h"

#include <string>
#include <string_view>
#include <utility>

#include "package/reader/drawing/support/drawing_descendant.h"
#include "package/reader/drawing/support/bounded_number.h"
#include "package/reader/drawing/paint/drawingml_color.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using model::ShapeEffect;

ShapeEffect shape_effects_effect_of_kind(std::string kind) {
  ShapeEffect effect;
  effect.kind = std::move(kind);
  return effect;
}

// The attribute is in 60000ths of a degree: 5400000 gives 90.
std::optional<double> direction_degrees(const xml::XmlElement& effect) {
  const auto value = bounded_number(&effect, "dir");
  if (!value) return std::nullopt;
  return *value / 60000.0;
}

// Radii, distances and sizes are stored as bounded_number returns them; only the direction is
// converted here.
ShapeEffect read_list_effect(const xml::XmlElement& element) {
  const std::string_view name = xml::local_name(element.name);
  if (name == "glow" || name == "blur" || name == "softEdge") {
    ShapeEffect effect = shape_effects_effect_of_kind(std::string(name));
    effect.blur_radius = bounded_number(&element, "rad");
    if (name == "glow") effect.color = read_drawingml_color(element.children);
    return effect;
  }
  if (name == "outerShdw" || name == "innerShdw") {
    ShapeEffect effect = shape_effects_effect_of_kind("shadow");
    effect.color = read_drawingml_color(element.children);
    effect.blur_radius = bounded_number(&element, "blurRad");
    effect.distance = bounded_number(&element, "dist");
    effect.direction = direction_degrees(element);
    effect.size = bounded_number(&element, "sx");
    // Both shadows share one kind, so the raw name is what tells inner from outer.
    effect.raw_name = std::string(name);
    return effect;
  }
  if (name == "reflection") {
    ShapeEffect effect = shape_effects_effect_of_kind("reflection");
    effect.blur_radius = bounded_number(&element, "blurRad");
    effect.distance = bounded_number(&element, "dist");
    effect.direction = direction_degrees(element);
    // A reflection takes its size from the vertical scale, a shadow from the horizontal one.
    effect.size = bounded_number(&element, "sy");
    return effect;
  }
  ShapeEffect effect = shape_effects_effect_of_kind("unknown");
  effect.raw_name = std::string(name);
  return effect;
}

void append_effect_list(const xml::XmlElement& list, std::vector<ShapeEffect>& effects) {
  std::size_t read = 0;
  for (const xml::XmlNode& node : list.children) {
    const xml::XmlElement* child = node.as_element();
    if (!child) continue;
    // Nodes that are not elements do not count toward the limit; unknown effect elements do.
    if (read++ == kMaxEffectListChildren) break;
    effects.push_back(read_list_effect(*child));
  }
}

}  // namespace

std::optional<std::vector<ShapeEffect>> read_effects(const xml::XmlElement* container,
                                                     const xml::XmlElement* style) {
  std::vector<ShapeEffect> effects;
  if (container) {
    if (const xml::XmlElement* list = xml::find_child_by_local_name(*container, "effectLst")) {
      append_effect_list(*list, effects);
    }
    if (xml::find_child_by_local_name(*container, "effectDag")) {
      // The graph's content is not read; the entry only records that one was there.
      ShapeEffect graph = shape_effects_effect_of_kind("unknown");
      graph.raw_name = "effectDag";
      effects.push_back(std::move(graph));
    }
  }
  // Added alongside the shape's own effects, not as a fallback for when they are missing.
  if (const xml::XmlElement* reference = find_drawing_descendant(style, "effectRef")) {
    ShapeEffect styled = shape_effects_effect_of_kind("unknown");
    styled.color = read_drawingml_color(reference->children);
    // An idx of 2 gives effectRef:2; without idx the text ends at the colon.
    styled.raw_name = "effectRef:" + std::string(reference->attr(std::nullopt, "idx").value_or(""));
    effects.push_back(std::move(styled));
  }
  // An empty effectLst with nothing else gives the same result as no effect list.
  if (effects.empty()) return std::nullopt;
  return effects;
}

}  // namespace qo::reader
