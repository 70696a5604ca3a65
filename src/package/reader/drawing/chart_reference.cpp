/*
 * Turns a drawing that points at a chart part into a run item. The chart element's r:id leads to a
 * relationship, its target to a package path, and the path to the chart already held in the shared
 * map. Without a usable id or relationship there is no item and the caller can try other kinds of
 * drawing, while a target that cannot be resolved is an error.
 */
#include "package/reader/drawing/chart_reference.h"

#include <string>
#include <string_view>

#include "package/reader/content/container_paths.h"
#include "package/reader/drawing/anchors/chart_anchor.h"
#include "package/reader/parts/part_paths.h"

namespace qo::reader {
namespace {

using xml::XmlElement;
namespace rc = model::run_content;

const model::Relationship* chart_relationship(const RelationshipMap& relationships,
                                              std::string_view id) {
  const model::Relationship* relationship = relationships.find(id);
  if (relationship == nullptr || relationship->type != kChartRelationshipType) return nullptr;
  if (relationship->target_mode == model::TargetMode::External) return nullptr;
  return relationship;
}

// The chart under its full path, else under the path without "word/".
const SharedChart* find_chart(const ChartPartMap& charts, std::string_view path) {
  if (const SharedChart* found = charts.find(path)) return found;
  constexpr std::string_view kWordFolder = "word/";
  if (path.starts_with(kWordFolder)) return charts.find(path.substr(kWordFolder.size()));
  return nullptr;
}

// Works on a copy because the stored chart is shared: several drawings may show the same part,
// each with its own anchor, id and markup.
model::Chart chart_for_run(const model::Chart& stored, const XmlElement& drawing,
                           std::string_view id, std::string path) {
  model::Chart chart = stored;
  apply_chart_anchor(chart, drawing.children);
  chart.r_id = std::string(id);
  chart.path = std::move(path);
  // Without a readable extent the copy keeps the size it already has.
  if (auto size = read_chart_extent(drawing.children)) chart.size = size;
  chart.drawing_xml = drawing.to_xml_string();
  return chart;
}

}  // namespace

std::expected<std::optional<model::RunContent>, package::DocxParseError> read_chart_reference(
    const XmlElement& drawing, const RelationshipMap& relationships, const ChartPartMap& charts) {
  const XmlElement* chart_element = find_chart_element(drawing, 0);
  if (chart_element == nullptr) return std::nullopt;
  const auto id = chart_element->attr("r", "id");
  if (!id) return std::nullopt;
  const model::Relationship* relationship = chart_relationship(relationships, *id);
  if (relationship == nullptr) return std::nullopt;
  auto path = resolve_chart_part_path(relationship->target);
  if (!path) return std::unexpected(std::move(path.error()));
  const SharedChart* stored = find_chart(charts, *path);
  // Covers both a path absent from the map and an entry that holds a null pointer. The drawing
  // then stays as its own XML instead of vanishing.
  if (stored == nullptr || *stored == nullptr) {
    return model::RunContent(rc::OpaqueDrawing{"drawing", model::Owned<std::string>(drawing.to_xml_string())});
  }
  return model::RunContent(
      rc::Chart{model::Owned<model::Chart>(chart_for_run(**stored, drawing, *id, *path))});
}

}  // namespace qo::reader
