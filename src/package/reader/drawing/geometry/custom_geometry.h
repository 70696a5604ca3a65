#pragma once
// A shape's own outline (a:custGeom) as path commands relative to the shape's box.
#include <optional>
#include <utility>
#include <vector>

#include "model/drawing/geometry_path_command.h"
#include "package/reader/drawing/geometry/guide_table.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Output commands per custom geometry, all paths and arc segments together.
inline constexpr std::size_t kMaxGeometryCommands = 2048;
// Path elements examined per custom geometry.
inline constexpr std::size_t kMaxGeometryPaths = 2048;

// The commands of every path of the pathLst, each path scaled to its own box; none when there is
// no pathLst or no path yields a command.
std::optional<drawingml::GeometryPath> read_custom_geometry(const xml::XmlElement& custom_geometry);

}  // namespace qo::reader
