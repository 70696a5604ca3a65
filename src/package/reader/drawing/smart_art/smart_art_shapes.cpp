/*
 * Gives the scene's shapes what the drawing part's XML adds to them. One walk indexes sp and cxnSp
 * elements by id, and a second walk over the scene pairs each shape with its element, completes it
 * in place and copies it out. The index holds plain pointers, so the XML tree must outlive it.
 */
#include "package/reader/drawing/smart_art/smart_art_shapes.h"

#include <algorithm>
#include <utility>

#include "model/drawing/preset_geometry.h"
#include "package/reader/drawing/support/drawing_descendant.h"
#include "package/reader/drawing/smart_art/smart_art_text.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

constexpr std::size_t kMaxIndexDepth = 32;
constexpr std::size_t kMaxIndexedElements = 4096;
constexpr std::string_view kConnectorPreset = "straightConnector1";

struct IndexWalk {
  SmartArtShapeIndex index;
  std::size_t stored = 0;

  // `stored` counts elements over all ids. Once it reaches the limit, a known id keeps its list
  // length and only its last entry changes, so no list is ever empty.
  void add(std::string id, const xml::XmlElement& element) {
    const auto found = index.find(id);
    if (stored < kMaxIndexedElements) {
      if (found == index.end()) {
        index.emplace(std::move(id), std::vector<const xml::XmlElement*>{&element});
      } else {
        found->second.push_back(&element);
      }
      ++stored;
    } else if (found != index.end()) {
      found->second.back() = &element;
    }
  }

  void visit(const xml::XmlElement& element, std::size_t depth) {
    if (depth > kMaxIndexDepth) return;
    const std::string_view local = xml::local_name(element.name);
    // An element without an id is not indexed, but its children are still visited.
    if (local == "sp" || local == "cxnSp") {
      const xml::XmlElement* properties = find_drawing_descendant(&element, "cNvPr");
      const auto id = properties ? properties->attr(std::nullopt, "id") : std::nullopt;
      if (id) add(std::string(*id), element);
    }
    for (const xml::XmlNode& node : element.children) {
      if (const xml::XmlElement* child = node.as_element()) visit(*child, depth + 1);
    }
  }
};

// Completes a shape from the element the drawing part wrote it with.
void complete_shape(model::Shape& shape, const xml::XmlElement& element) {
  // The type and the path are set together so that the shape's preset name and its drawn geometry
  // agree.
  if (xml::local_name(element.name) == "cxnSp" &&
      find_drawing_descendant(&element, "prstGeom") == nullptr) {
    shape.shape_type = std::string(kConnectorPreset);
    shape.geometry_path = drawingml::build_preset_geometry(kConnectorPreset, {}, 1.0);
  }
  std::vector<model::BlockContent> paragraphs =
      read_smart_art_text_body(xml::find_child_by_local_name(element, "txBody"));
  // Without paragraphs the shape keeps the text body it already has.
  if (paragraphs.empty()) return;
  model::ShapeTextBody body;
  body.content = std::move(paragraphs);
  shape.text_body = std::move(body);
}

// Scene trees are at most 32 levels deep (the group reader's bound), so this recursion is too.
// `uses` counts the shapes of each id met so far: the scene and the index both follow document
// order, so the n-th shape of an id was read from the n-th element of that id.
void collect_shapes(model::DrawingSceneNode& node, const SmartArtShapeIndex& index,
                    std::unordered_map<std::string, std::size_t>& uses,
                    std::vector<model::Shape>& shapes) {
  if (node.kind == "shape" && node.shape) {
    // A reference, not a copy: the completion must reach the scene node as well as the list
    // returned.
    model::Shape& shape = **node.shape;
    if (shape.id) {
      const auto found = index.find(*shape.id);
      if (found != index.end()) {
        const std::vector<const xml::XmlElement*>& elements = found->second;
        std::size_t& used = uses[*shape.id];
        // With three elements under one id, the shapes use entries 0, 1 and 2, and a fourth gets
        // min(3, 2) = 2, the last one again. Since a list has at least one entry, size() - 1
        // cannot wrap around.
        complete_shape(shape, *elements[std::min(used, elements.size() - 1)]);
        ++used;
      }
    }
    shapes.push_back(shape);
  }
  // Not tied to the node kind, so children below a shape node are collected too, after the shape
  // itself.
  if (!node.children) return;
  for (model::DrawingSceneNode& child : *node.children) collect_shapes(child, index, uses, shapes);
}

}  // namespace

SmartArtShapeIndex index_smart_art_shapes(const xml::XmlElement& tree) {
  IndexWalk walk;
  walk.visit(tree, 0);
  // A member of a local object is not moved implicitly on return, so without std::move the whole
  // map would be copied.
  return std::move(walk.index);
}

std::vector<model::Shape> collect_smart_art_shapes(model::DrawingSceneNode* root,
                                                   const SmartArtShapeIndex& index) {
  std::vector<model::Shape> shapes;
  std::unordered_map<std::string, std::size_t> uses;
  if (root != nullptr) collect_shapes(*root, index, uses, shapes);
  return shapes;
}

}  // namespace qo::reader
