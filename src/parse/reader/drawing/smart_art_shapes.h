#pragma once
// The shapes of a SmartArt drawing part: the part's sp and cxnSp elements indexed by id, and the
// shape nodes of the part's scene completed from them (connector geometry, diagram text).
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "parse/model/drawing_scene.h"
#include "parse/model/shape.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Shape id → the sp or cxnSp element it was read from.
using SmartArtShapeIndex = std::unordered_map<std::string, const xml::XmlElement*>;

// The sp and cxnSp elements down to 32 levels below `tree`, by the id of their first cNvPr; a
// repeated id keeps the later element; at most 4096 ids.
SmartArtShapeIndex index_smart_art_shapes(const xml::XmlElement& tree);

// Copies of the scene's shape nodes in pre-order. Each node's own shape is first completed from
// its indexed element: a connector without a preset gets a straight-connector preset, and a text
// body with runs replaces the shape's text. Group nodes are walked, not copied.
std::vector<model::Shape> collect_smart_art_shapes(model::DrawingSceneNode* root,
                                                   const SmartArtShapeIndex& index);

}  // namespace qo::reader
