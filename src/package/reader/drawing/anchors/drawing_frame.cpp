/*
 * Turns the wp:inline or wp:anchor of a drawing into one Shape and, in a separate step, gives its
 * picture fills their images. read_drawing_frame finds the frame, its graphic data and the first
 * shape-like child, then reads a lone shape directly or takes a group or canvas through
 * build_drawing_scene and project_scene_node. The frame's extent, placement and properties are
 * applied after that, so they override what the object said of itself. A group's Shape ends up
 * with both its projected children and the scene they came from, and resolve_picture_fills walks
 * both trees.
 */
#include "package/reader/drawing/anchors/drawing_frame.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "package/reader/drawing/anchors/anchor_placement.h"
#include "package/reader/drawing/support/bounded_number.h"
#include "package/reader/drawing/support/on_off_attribute.h"
#include "package/reader/drawing/shapes/group_reader.h"
#include "package/reader/drawing/shapes/shape_reader.h"
#include "package/reader/drawing/shapes/text_box_frame.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;
using model::DrawingSceneNode;

// One counter runs through resolve_fills and resolve_node_fills together, so a step from a node to
// its shape or from a shape to its scene root costs a level too. Depth 32 is still resolved; 33 is
// not.
constexpr std::uint32_t kMaxFillDepth = 32;

bool is_shape(std::string_view local) { return local == "sp" || local == "cxnSp" || local == "wsp"; }
bool is_group(std::string_view local) {
  return local == "spTree" || local == "grpSp" || local == "wgp" || local == "wpc";
}
bool is_shape_like(const XmlElement& element) {
  const std::string_view local = xml::local_name(element.name);
  return is_shape(local) || is_group(local);
}

const XmlElement* first_shape_like(const XmlElement& graphic_data) {
  for (const xml::XmlNode& node : graphic_data.children) {
    const XmlElement* child = node.as_element();
    if (child != nullptr && is_shape_like(*child)) return child;
  }
  return nullptr;
}

// The children list is present but empty, so project_scene_node also gives the projected shape an
// empty list rather than none.
DrawingSceneNode empty_canvas() {
  DrawingSceneNode node;
  node.kind = "canvas";
  node.children.emplace();
  return node;
}

std::optional<std::string> present_nonempty(const XmlElement& element, std::string_view name) {
  const auto value = element.attr(std::nullopt, name);
  if (!value || value->empty()) return std::nullopt;
  return std::string(*value);
}

// Shape and scene treat empty text differently: title="" leaves the shape's title as it was but
// sets the scene's title to an empty string. The flags reach either one only when on_off_attribute
// yields a value.
void apply_doc_pr(model::Shape& shape, const XmlElement& doc_pr, model::DrawingScene* scene) {
  if (auto id = present_nonempty(doc_pr, "id")) shape.id = std::move(id);
  if (auto name = present_nonempty(doc_pr, "name")) shape.name = std::move(name);
  if (auto title = present_nonempty(doc_pr, "title")) shape.title = std::move(title);
  if (auto description = present_nonempty(doc_pr, "descr")) shape.description = std::move(description);
  const auto hidden = on_off_attribute(&doc_pr, "hidden");
  const auto decorative = on_off_attribute(&doc_pr, "decorative");
  if (hidden) shape.hidden = hidden;
  if (decorative) shape.decorative = decorative;
  if (scene == nullptr) return;
  if (auto title = doc_pr.attr(std::nullopt, "title")) scene->title = std::string(*title);
  if (auto description = doc_pr.attr(std::nullopt, "descr")) scene->description = std::string(*description);
  if (hidden) scene->hidden = hidden;
  if (decorative) scene->decorative = decorative;
}

// The values follow ImagePadding's order of top, bottom, left, right. A side that can't be read
// stays absent, and an extent of four zeros is kept, unlike in the read_effect_extent of
// text_wrap.cpp.
model::ImagePadding read_effect_extent(const XmlElement& extent) {
  return {bounded_number(&extent, "t"), bounded_number(&extent, "b"), bounded_number(&extent, "l"),
          bounded_number(&extent, "r")};
}

void resolve_picture_fill(std::optional<model::ShapeFillPaint>& paint,
                          const RelationshipMap& relationships, const ImagePartTable& images) {
  if (!paint || !paint->picture) return;
  model::Image& picture = *paint->picture;
  // A picture that already has a source is left alone, so a second run over the same shape changes
  // nothing there.
  if (picture.r_id.empty() || picture.src) return;
  const model::Relationship* relationship = relationships.find(picture.r_id);
  if (relationship == nullptr || relationship->target_mode == model::TargetMode::External) return;
  const auto resolved = resolve_image_relationship(picture.r_id, &relationships, images);
  auto source = resolved ? resolved->src() : std::nullopt;
  if (!source || source->size() <= 4) return;
  // Any other source, such as a plain part path, is dropped and the picture keeps only its
  // relationship id.
  if (source->starts_with("data:") || source->starts_with("blob:")) picture.src = std::move(source);
}

void resolve_fills(model::Shape& shape, const RelationshipMap& relationships,
                   const ImagePartTable& images, std::uint32_t depth);

void resolve_node_fills(DrawingSceneNode& node, const RelationshipMap& relationships,
                        const ImagePartTable& images, std::uint32_t depth) {
  if (depth > kMaxFillDepth) return;
  resolve_picture_fill(node.fill, relationships, images);
  if (node.shape) resolve_fills(**node.shape, relationships, images, depth + 1);
  if (!node.children) return;
  for (DrawingSceneNode& child : *node.children) {
    resolve_node_fills(child, relationships, images, depth + 1);
  }
}

void resolve_fills(model::Shape& shape, const RelationshipMap& relationships,
                   const ImagePartTable& images, std::uint32_t depth) {
  if (depth > kMaxFillDepth) return;
  resolve_picture_fill(shape.fill_paint, relationships, images);
  if (shape.stroke_paint) resolve_picture_fill(shape.stroke_paint->fill, relationships, images);
  if (shape.children) {
    for (model::Shape& child : *shape.children) resolve_fills(child, relationships, images, depth + 1);
  }
  // A group read by read_drawing_frame holds its content twice, as projected children and as scene
  // nodes, so resolving just one of them would leave the other without images.
  if (shape.scene && (*shape.scene)->root) {
    resolve_node_fills(*(*shape.scene)->root, relationships, images, depth + 1);
  }
}

}  // namespace

model::DrawingScene build_drawing_scene(const XmlElement& element) {
  model::DrawingScene scene;
  scene.version = 1.0;
  // The same budget goes to each top-level read below, so siblings draw on one element count
  // instead of starting afresh.
  SceneBudget budget;
  // read_drawing_frame passes a group or canvas and takes this branch. An object that can't be
  // read still yields a root, the empty canvas.
  if (is_shape_like(element)) {
    auto root = read_group_or_frame(element, SceneMatrix{}, budget, 0);
    scene.root = root ? std::move(*root) : empty_canvas();
    return scene;
  }
  std::vector<DrawingSceneNode> roots;
  for (const xml::XmlNode& node : element.children) {
    const XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    if (auto read = read_group_or_frame(*child, SceneMatrix{}, budget, 0)) roots.push_back(std::move(*read));
  }
  // One readable child becomes the root itself, with no canvas around it. None or several go under
  // a canvas: three children of which two can be read give a canvas with two nodes.
  if (roots.size() == 1) {
    scene.root = std::move(roots.front());
  } else {
    scene.root = empty_canvas();
    scene.root->children = std::move(roots);
  }
  return scene;
}

// Recurses through groups and canvases. A node of another kind, or a "shape" node without a shape,
// projects to nothing and is left out of its parent, so the projected children can be fewer than
// the scene's.
std::optional<model::Shape> project_scene_node(const DrawingSceneNode& node) {
  if (node.kind == "shape") {
    if (!node.shape) return std::nullopt;
    return **node.shape;
  }
  if (node.kind != "group" && node.kind != "canvas") return std::nullopt;
  model::Shape shape;
  shape.id = node.id;
  shape.name = node.name;
  // Without a transform the projected shape is 0 by 0 at offset (0, 0).
  const model::SceneTransform placement = node.transform.value_or(model::SceneTransform{});
  shape.size = {placement.width.value_or(0.0), placement.height.value_or(0.0)};
  shape.offset = model::ShapeOffset{placement.offset_x.value_or(0.0), placement.offset_y.value_or(0.0)};
  shape.transform = model::Transform2D{placement.rotation, placement.flip_h, placement.flip_v};
  if (node.children) {
    shape.children.emplace();
    for (const DrawingSceneNode& child : *node.children) {
      if (auto projected = project_scene_node(child)) shape.children->push_back(std::move(*projected));
    }
  }
  shape.fill_paint = node.fill;
  shape.effects = node.effects;
  return shape;
}

std::optional<model::Shape> read_drawing_frame(std::span<const xml::XmlNode> nodes) {
  const XmlElement* frame = find_drawing_frame_element(nodes);
  const XmlElement* data = frame ? find_graphic_data(*frame) : nullptr;
  const XmlElement* object = data ? first_shape_like(*data) : nullptr;
  if (object == nullptr) return std::nullopt;
  std::optional<model::Shape> shape;
  std::optional<model::DrawingScene> scene;
  if (is_shape(xml::local_name(object->name))) {
    shape = read_drawingml_shape(*object);
  } else {
    scene = build_drawing_scene(*object);
    shape = scene->root ? project_scene_node(*scene->root) : std::nullopt;
    if (!shape) return std::nullopt;
  }
  // The frame's extent replaces the size read from the object. When the element is there but cx
  // can't be read, the width becomes 0 and the object's own width is not kept.
  if (const XmlElement* extent = xml::find_child_by_qname(*frame, "wp:extent")) {
    shape->size = {bounded_number(extent, "cx").value_or(0.0), bounded_number(extent, "cy").value_or(0.0)};
  }
  if (frame->name == "wp:anchor") {
    shape->position = read_anchor_position(*frame);
    shape->wrap = read_anchor_wrap(*frame);
  }
  if (const XmlElement* doc_pr = xml::find_child_by_qname(*frame, "wp:docPr")) {
    // The scene is still a local here. It has to be filled in before it is moved into the shape at
    // the end.
    apply_doc_pr(*shape, *doc_pr, scene ? &*scene : nullptr);
  }
  if (const XmlElement* extent = xml::find_child_by_qname(*frame, "wp:effectExtent")) {
    shape->effect_extent = read_effect_extent(*extent);
  }
  // Runs after apply_doc_pr so that the anchor's hidden value, when it has one, wins over that of
  // wp:docPr. The scene keeps the wp:docPr value.
  if (shape->position) {
    shape->relative_height = shape->position->relative_height;
    if (shape->position->hidden) shape->hidden = shape->position->hidden;
  }
  if (scene) shape->scene = model::Owned<model::DrawingScene>(std::move(*scene));
  return shape;
}

void resolve_picture_fills(model::Shape& shape, const RelationshipMap& relationships,
                           const ImagePartTable& images) {
  resolve_fills(shape, relationships, images, 0);
}

}  // namespace qo::reader
