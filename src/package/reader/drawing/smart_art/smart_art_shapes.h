#pragma once
// The shapes of a SmartArt drawing part: the part's sp and cxnSp elements indexed by id, and the
// shape nodes of the part's scene completed from them (connector geometry, diagram text).
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/drawing_scene.h"
#include "model/shape.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Shape id → the sp and cxnSp elements written with it, in document order. Diagram drawing parts
// commonly give every shape the same id, so each occurrence is kept for the shape read from it.
using SmartArtShapeIndex = std::unordered_map<std::string, std::vector<const xml::XmlElement*>>;

// The sp and cxnSp elements down to 32 levels below `tree`, by the id of their first cNvPr; at
// most 4096 elements, after which a repeated id replaces its last element and new ids are left out.
SmartArtShapeIndex index_smart_art_shapes(const xml::XmlElement& tree);

// Copies of the scene's shape nodes in pre-order. Each node's own shape is first completed from
// its element (the n-th shape of an id from the n-th element of that id, the last element once
// they run out): a connector without a preset gets a straight-connector preset, and a text
// body with runs replaces the shape's text. Group nodes are walked, not copied.
std::vector<model::Shape> collect_smart_art_shapes(model::DrawingSceneNode* root,
                                                   const SmartArtShapeIndex& index);

}  // namespace qo::reader
