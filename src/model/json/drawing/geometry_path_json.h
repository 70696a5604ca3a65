#pragma once
// JSON form of path commands: an object whose "type" ("move", "line", "quad", "cubic", "close",
// or from buffered content the index 0 to 4) stands beside the command's coordinates, or the
// array [type, coordinates...]. A path is an array of commands.
#include "common/json/fwd.h"
#include "model/drawing/geometry_path_command.h"

namespace qo::drawingml {

extern const json::Codec<GeometryPathCommand> kGeometryPathCommandJson;
extern const json::Codec<GeometryPath> kGeometryPathJson;

}  // namespace qo::drawingml
