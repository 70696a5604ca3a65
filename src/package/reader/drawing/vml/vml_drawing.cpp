/*
 * Turns the content of one VML container element into at most one run item, using two separate
 * walks over the tree. horizontal_rule goes first: it counts the shapes with their namespaces
 * resolved and hands a lone rect marked hr to read_vml_horizontal_rule. When that yields nothing,
 * PictureSearch walks the tree again, by names as written, and stops at the first shape that
 * read_vml_picture turns into an image. When both come up empty, so does the list.
 */
#include "package/reader/drawing/vml/vml_drawing.h"

#include <array>

#include "common/ascii.h"
#include "package/reader/drawing/vml/vml_horizontal_rule.h"
#include "package/reader/drawing/vml/vml_namespaces.h"
#include "package/reader/drawing/vml/vml_picture.h"
#include "package/reader/drawing/vml/vml_units.h"
#include "package/reader/drawing/vml/vml_values.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

// Both walks start at depth 0, so an element 256 levels below the container is still examined but
// its children are not. This bounds the recursion on deeply nested input.
constexpr std::size_t kVmlDrawingMaxDepth = 256;
constexpr std::size_t kMaxShapes = 10000;

// The VML rect, oval, roundrect and shape elements of the drawing, with the bindings in force
// at the first one (the only one a rule can come from).
struct RuleCandidates {
  // Counting goes on after the first shape because a rule is accepted only when the total is
  // exactly 1.
  std::size_t count = 0;
  const xml::XmlElement* first = nullptr;
  NamespaceBindings first_bindings;
};

bool is_shape_local_name(std::string_view local) {
  return local == "rect" || local == "oval" || local == "roundrect" || local == "shape";
}

void collect_rule_candidates(const xml::XmlElement& element, std::size_t depth,
                             NamespaceScope& scope, RuleCandidates& candidates) {
  if (depth > kVmlDrawingMaxDepth || candidates.count >= kMaxShapes) return;
  const std::size_t mark = scope.mark();
  // An element's own xmlns declarations apply to its own name, so they must be in the scope before
  // is_vml_element asks. The mark is taken earlier so that leave_to drops exactly these
  // declarations again.
  scope.enter(element);
  if (is_shape_local_name(xml::local_name(element.name)) && is_vml_element(element, scope)) {
    if (candidates.count++ == 0) {
      candidates.first = &element;
      // The scope is unwound by the time the walk returns, so the bindings are copied while they
      // are still in force here.
      candidates.first_bindings = scope.snapshot();
    }
  }
  for (const xml::XmlNode& child : element.children) {
    if (const xml::XmlElement* nested = child.as_element()) {
      collect_rule_candidates(*nested, depth + 1, scope, candidates);
    }
  }
  scope.leave_to(mark);
}

std::vector<model::RunContent> horizontal_rule(const xml::XmlElement& element) {
  NamespaceScope scope;
  RuleCandidates candidates;
  collect_rule_candidates(element, 0, scope, candidates);
  // A rect marked hr beside an oval counts 2 and is no rule.
  if (candidates.count != 1) return {};
  const xml::XmlElement& rect = *candidates.first;
  if (xml::local_name(rect.name) != "rect" ||
      xml::find_child_by_local_name(rect, "imagedata") != nullptr ||
      !is_vml_true(office_attr(rect, "hr", candidates.first_bindings))) {
    return {};
  }
  auto rule = read_vml_horizontal_rule(element, rect, candidates.first_bindings);
  if (!rule) return {};
  std::vector<model::RunContent> items;
  items.emplace_back(model::run_content::HorizontalRule{model::Owned(std::move(*rule))});
  return items;
}

bool is_picture_shape_name(std::string_view name) {
  return name == "v:rect" || name == "v:oval" || name == "v:roundrect" || name == "v:shape";
}

// The r:embed attribute is consulted only when r:id is absent. An r:id that is present but empty
// gives none, without trying r:embed.
std::optional<std::string> picture_relationship_id(const xml::XmlElement& image_data) {
  auto id = image_data.attr("r", "id");
  if (!id) id = image_data.attr("r", "embed");
  if (!id || id->empty()) return std::nullopt;
  return std::string(*id);
}

struct PictureSearch {
  const DrawingReadContext& context;
  std::size_t shapes_seen = 0;
  std::optional<model::Image> image;

  // Pre-order; the first shape that names a picture and is no watermark ends the search.
  void visit(const xml::XmlElement& element, std::size_t depth) {
    if (image || depth > kVmlDrawingMaxDepth || shapes_seen >= kMaxShapes) return;
    if (is_picture_shape_name(element.name)) {
      // Shapes without a picture count too, so the cap limits the shapes tried rather than the
      // pictures found.
      ++shapes_seen;
      try_shape(element);
      // A shape that gave no image does not end the walk: its children and later siblings are
      // still visited.
      if (image) return;
    }
    for (const xml::XmlNode& child : element.children) {
      if (const xml::XmlElement* nested = child.as_element()) visit(*nested, depth + 1);
      if (image) return;
    }
  }

  void try_shape(const xml::XmlElement& shape) {
    const xml::XmlElement* image_data = xml::find_child_by_local_name(shape, "imagedata");
    if (image_data == nullptr) return;
    auto id = picture_relationship_id(*image_data);
    if (!id) return;
    // Watermarks are read with the header that holds them.
    const std::string lowered_id = ascii_lower(shape.attr(std::nullopt, "id").value_or(""));
    if (is_watermark_shape(shape, lowered_id)) return;
    // This sets image even when the relationship does not resolve, so such a shape also ends the
    // search.
    image = read_vml_picture(shape, *image_data, std::move(*id), context);
  }
};

}  // namespace

std::vector<model::RunContent> read_vml_drawing(const xml::XmlElement& element,
                                                const DrawingReadContext& context) {
  std::vector<model::RunContent> rule = horizontal_rule(element);
  if (!rule.empty()) return rule;
  PictureSearch search{context, 0, std::nullopt};
  search.visit(element, 0);
  if (!search.image) return {};
  std::vector<model::RunContent> items;
  items.emplace_back(model::run_content::Drawing{model::Owned(std::move(*search.image))});
  return items;
}

}  // namespace qo::reader
