#pragma once
// Groups, canvases and the members inside them as a tree of scene nodes, each placed in the
// coordinate space of the scene's top element.
#include <cstdint>
#include <optional>

#include "model/drawing_scene.h"
#include "package/reader/drawing/anchors/scene_matrix.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Elements visited by one scene; nothing is read past the limit.
struct SceneBudget {
  std::uint32_t visited = 0;
};

inline constexpr std::uint32_t kMaxSceneElements = 4096;
inline constexpr std::uint32_t kMaxSceneDepth = 32;

// One element of a group (shape, picture, group, canvas, content part or graphic frame) as a
// node; none for other elements and for elements past the count or depth limit. Every element
// handed in counts against the budget.
std::optional<model::DrawingSceneNode> read_group_or_frame(const xml::XmlElement& element,
                                                           const SceneMatrix& parent,
                                                           SceneBudget& budget,
                                                           std::uint32_t depth);

}  // namespace qo::reader
