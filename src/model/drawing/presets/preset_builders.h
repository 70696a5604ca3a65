#pragma once
// Presets with machinery of their own: regular polygons, stars, the rounded rectangle, the
// cross, the four block arrows, the bent and curved connectors and the cloud callout.
#include <optional>
#include <string_view>

#include "model/drawing/presets/preset_path_builder.h"

namespace qo::drawingml::presets {

struct StarRow {
  int points;
  double default_adj;
  double hf;
  double vf;
};
// The row of a star with this many points, or none.
std::optional<StarRow> star_row(std::uint64_t points);

GeometryPath regular_polygon_geometry(int vertices);
GeometryPath star_geometry(const StarRow& row, std::optional<double> adj);
// `radius` in units of the shorter side, already pinned.
GeometryPath round_rect_geometry(double aspect, double radius);
GeometryPath plus_geometry(double aspect, std::optional<double> adj);
// `direction`: "up", "down", "left" or "right".
GeometryPath block_arrow_geometry(std::string_view direction, std::optional<double> adj1, std::optional<double> adj2,
                                  double aspect);
GeometryPath bent_connector_geometry(int count, std::optional<double> adj1);
GeometryPath curved_connector_geometry(int count);
GeometryPath cloud_preset_geometry(double w, double h, const PresetAdjustments& adjustments);

}  // namespace qo::drawingml::presets
