/*
 * Joins two views of one drawing: an index from shape id to XML element, and the scene whose
 * shapes are completed through that index. Build the index first, then collect with it. The index
 * holds plain pointers into the XML tree, so the tree must stay alive and unchanged until
 * collection has finished.
 */
#include "parse/reader/drawing/smart_art_shapes.h"

#include <utility>

#include "drawingml/preset_geometry.h"
#include "parse/reader/drawing/drawing_descendant.h"
#include "parse/reader/drawing/smart_art_text.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

constexpr std::size_t kMaxIndexDepth = 32;
constexpr std::size_t kMaxIndexedIds = 4096;
constexpr std::string_view kConnectorPreset = "straightConnector1";

void index_shapes(const xml::XmlElement& element, std::size_t depth, SmartArtShapeIndex& index) {
  // The start element has depth 0, so depth 32 is still indexed. Once 4096 ids are held the walk
  // adds nothing more, and a repeated id no longer replaces its earlier element.
  if (depth > kMaxIndexDepth || index.size() >= kMaxIndexedIds) return;
  const std::string_view local = xml::local_name(element.name);
  if (local == "sp" || local == "cxnSp") {
    const xml::XmlElement* properties = find_drawing_descendant(&element, "cNvPr");
    const auto id = properties ? properties->attr(std::nullopt, "id") : std::nullopt;
    if (id) index.insert_or_assign(std::string(*id), &element);
  }
  // Runs for shapes as well as containers, so a shape nested inside another one is indexed too.
  for (const xml::XmlNode& node : element.children) {
    if (const xml::XmlElement* child = node.as_element()) index_shapes(*child, depth + 1, index);
  }
}

// Completes a shape from the element the drawing part wrote it with.
void complete_shape(model::Shape& shape, const xml::XmlElement& element) {
  if (xml::local_name(element.name) == "cxnSp" &&
      find_drawing_descendant(&element, "prstGeom") == nullptr) {
    shape.shape_type = std::string(kConnectorPreset);
    shape.geometry_path = drawingml::build_preset_geometry(kConnectorPreset, {}, 1.0);
  }
  std::vector<json::Value> paragraphs =
      read_smart_art_text_body(xml::find_child_by_local_name(element, "txBody"));
  // Leaves before touching text_body, so a shape keeps the text it already had when the element
  // yields no paragraphs.
  if (paragraphs.empty()) return;
  model::ShapeTextBody body;
  body.content = std::move(paragraphs);
  shape.text_body = std::move(body);
}

// Scene trees are at most 32 levels deep (the group reader's bound), so this recursion is too.
void collect_shapes(model::DrawingSceneNode& node, const SmartArtShapeIndex& index,
                    std::vector<model::Shape>& shapes) {
  if (node.kind == "shape" && node.shape) {
    // A reference, so completion changes the scene's own shape and the copy pushed below already
    // includes it. A shape whose id is missing or not indexed is copied as it stands.
    model::Shape& shape = **node.shape;
    if (shape.id) {
      const auto found = index.find(*shape.id);
      if (found != index.end()) complete_shape(shape, *found->second);
    }
    shapes.push_back(shape);
  }
  if (!node.children) return;
  for (model::DrawingSceneNode& child : *node.children) collect_shapes(child, index, shapes);
}

}  // namespace

SmartArtShapeIndex index_smart_art_shapes(const xml::XmlElement& tree) {
  SmartArtShapeIndex index;
  index_shapes(tree, 0, index);
  return index;
}

std::vector<model::Shape> collect_smart_art_shapes(model::DrawingSceneNode* root,
                                                   const SmartArtShapeIndex& index) {
  std::vector<model::Shape> shapes;
  if (root != nullptr) collect_shapes(*root, index, shapes);
  return shapes;
}

}  // namespace qo::reader
