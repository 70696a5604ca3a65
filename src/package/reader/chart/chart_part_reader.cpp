/*
 * Binds the chart reader to the package's own colour resolution, so callers need only pass the
 * root element.
 */
#include "package/reader/chart/chart_part_reader.h"

#include "package/reader/chart/chart_color_reader.h"
#include "package/reader/chart/chart_part.h"
#include "package/reader/theme/color_resolution.h"
#include "package/reader/drawing/paint/drawingml_color.h"

namespace qo::reader {

std::optional<std::string> chart_color_text(std::span<const xml::XmlNode> fill_children) {
  return resolve_color_rgb(read_drawingml_color(fill_children));
}

std::optional<model::Chart> read_chart_part(const xml::XmlElement& root) {
  // Built once on the first call and then passed by reference to each chart reading.
  static const drawingml::ChartColorReader colors = chart_color_text;
  return drawingml::read_chart_part(root, colors);
}

}  // namespace qo::reader
