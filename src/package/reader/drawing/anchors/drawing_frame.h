#pragma once
// The frame of a DrawingML object (wp:inline or wp:anchor) around a shape, group or canvas: one
// Shape with the frame's extent, placement, alternative text and, for a group or canvas, its
// scene; and the resolution of picture fills against the package's images.
#include <optional>
#include <span>

#include "model/drawing_scene.h"
#include "model/shape.h"
#include "package/reader/parts/image_parts.h"
#include "package/reader/parts/relationship_map.h"
#include "xml/xml_node.h"

namespace qo::reader {

// `nodes` are the children of the drawing container. None without a frame or without a shape,
// group or canvas first among the graphic data's shape-like children.
std::optional<model::Shape> read_drawing_frame(std::span<const xml::XmlNode> nodes);

// A shape-like element read as the scene's root, or every child of another element with one
// shared element count (several roots are gathered under a "canvas" node).
model::DrawingScene build_drawing_scene(const xml::XmlElement& element);

// A "shape" node's shape, or a group or canvas as a rectangle holding its projected children.
std::optional<model::Shape> project_scene_node(const model::DrawingSceneNode& node);

// Gives every picture fill of the shape tree (down to 32 levels) its image's data URL.
void resolve_picture_fills(model::Shape& shape, const RelationshipMap& relationships,
                           const ImagePartTable& images);

}  // namespace qo::reader
