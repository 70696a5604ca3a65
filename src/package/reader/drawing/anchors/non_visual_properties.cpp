/*
 * Copies the alternative text, flags and stacking order found anywhere in a drawing onto its
 * shape, then repeats the text and flags in the shape's scene. Each source element is looked up by
 * qualified name among the descendants, not just the direct children. Values that are missing or
 * unusable leave the shape's fields as they were. The copy into the scene must come last, because
 * it takes whatever the shape holds by then.
 */
#include "package/reader/drawing/anchors/non_visual_properties.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "common/json/number_text.h"
#include "package/reader/content/container_paths.h"
#include "package/reader/properties/property_lookup.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

constexpr std::size_t kMaxAltTextScalars = 4096;

// wp:docPr's attribute when it has one, even an empty one; otherwise a:cNvPr's.
std::optional<std::string_view> alt_text(const XmlElement* doc_pr, const XmlElement* c_nv_pr,
                                         std::string_view attribute) {
  if (doc_pr != nullptr) {
    // An empty title on wp:docPr is returned here and hides the one on a:cNvPr; apply_alt_text
    // then ignores it, so the shape keeps its earlier title.
    if (auto value = doc_pr->attr(std::nullopt, attribute)) return value;
  }
  if (c_nv_pr != nullptr) return c_nv_pr->attr(std::nullopt, attribute);
  return std::nullopt;
}

void apply_alt_text(std::optional<std::string>& field, std::optional<std::string_view> text) {
  // Longer text is cut to the limit, not rejected.
  if (text && !text->empty()) field = cut_to_scalars(*text, kMaxAltTextScalars);
}

bool non_visual_properties_is_one(const XmlElement* element, std::string_view attribute) {
  if (element == nullptr) return false;
  const auto value = element->attr(std::nullopt, attribute);
  return value && *value == "1";
}

bool is_decorative(const XmlElement& drawing, const XmlElement* doc_pr) {
  if (non_visual_properties_is_one(doc_pr, "decorative")) return true;
  return find_descendant_by_qname(drawing, "adec:decorative", 0) != nullptr;
}

std::optional<double> anchor_relative_height(const XmlElement& drawing) {
  const XmlElement* anchor = find_descendant_by_qname(drawing, "wp:anchor", 0);
  if (anchor == nullptr) return std::nullopt;
  const auto text = anchor->attr(std::nullopt, "relativeHeight");
  if (!text) return std::nullopt;
  const auto value = json::parse_float_literal(*text);
  // Text that parses to an infinity or NaN counts as no height.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

void mirror_into_scene(model::Shape& shape) {
  // An existing scene is reused, so its root and nodes survive; only the version and the four
  // mirrored fields are overwritten.
  if (!shape.scene) shape.scene = model::Owned<model::DrawingScene>();
  model::DrawingScene& scene = **shape.scene;
  scene.version = 1.0;
  scene.title = shape.title;
  scene.description = shape.description;
  scene.decorative = shape.decorative;
  scene.hidden = shape.hidden;
}

}  // namespace

void apply_non_visual_properties(model::Shape& shape, const XmlElement& drawing) {
  const XmlElement* doc_pr = find_descendant_by_qname(drawing, "wp:docPr", 0);
  const XmlElement* c_nv_pr = find_descendant_by_qname(drawing, "a:cNvPr", 0);
  apply_alt_text(shape.title, alt_text(doc_pr, c_nv_pr, "title"));
  apply_alt_text(shape.description, alt_text(doc_pr, c_nv_pr, "descr"));
  if (is_decorative(drawing, doc_pr)) shape.decorative = true;
  // The flags are only ever raised: a drawing that says nothing of hidden does not clear a flag
  // set earlier.
  if (non_visual_properties_is_one(doc_pr, "hidden") || non_visual_properties_is_one(c_nv_pr, "hidden")) shape.hidden = true;
  if (auto height = anchor_relative_height(drawing)) shape.relative_height = height;
  mirror_into_scene(shape);
}

}  // namespace qo::reader
