/*
 * Finds the chart parts among a package's entries, parses each one and hands its root element to
 * the supplied reader. Each accepted chart is stored once and registered under two keys. A part
 * that fails at one of these steps is skipped and the loop goes on, while the XML events it used
 * still count against the parts after it.
 */
#include "package/reader/chart/chart_parts.h"

#include <string>

#include "common/ascii.h"
#include "package/reader/parts/part_paths.h"
#include "package/reader/parts/xml_root.h"
#include "package/parse_budget.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

constexpr std::string_view kWordPrefix = "word/";

// Every XML part's path is tested, so the test folds case as it compares instead of copying.
bool is_chart_path(std::string_view path) {
  // The prefix alone is 12 characters, so the length test also keeps the subtraction in the suffix
  // test from going below zero.
  return path.size() >= 12 && starts_with_ignoring_ascii_case(path, "word/charts/") &&
         equals_ignoring_ascii_case(path.substr(path.size() - 4), ".xml");
}

// The chart content the reader found, with its type and the part it came from; the placement
// fields stay empty for the drawing reader to fill per reference.
model::Chart registered_chart(model::Chart read, const std::string& path) {
  model::Chart chart;
  chart.type = "chart";
  chart.path = path;
  chart.chart_type = std::move(read.chart_type);
  chart.title = std::move(read.title);
  chart.legend = std::move(read.legend);
  chart.series = std::move(read.series);
  chart.axes = std::move(read.axes);
  chart.plot_groups = std::move(read.plot_groups);
  chart.axis_list = std::move(read.axis_list);
  return chart;
}

std::optional<model::Chart> read_one_chart(std::string_view name,
                                           std::span<const std::uint8_t> bytes,
                                           package::ParseLimits& shared_allowance,
                                           ChartPartReader read_chart) {
  package::ParseBudget budget(shared_allowance);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto nodes = xml::parse_part_xml(text, name, budget, xml::XmlInput::Lasting);
  // Charged before the result is checked, so a part that fails to parse still pays for its events.
  // The minimum stops the unsigned allowance from wrapping: with 300 left and 500 counted, it
  // becomes 0.
  shared_allowance.xmlEvents -= std::min(budget.xmlEvents, shared_allowance.xmlEvents);
  if (!nodes) return std::nullopt;
  const xml::XmlElement* root = root_element(*nodes);
  if (root == nullptr) return std::nullopt;
  return read_chart(*root);
}

}  // namespace

ChartPartMap load_chart_parts(const PartIndex& index, const package::ParseLimits& limits,
                              ChartPartReader read_chart) {
  ChartPartMap charts;
  package::ParseLimits chart_limits = limits;
  for (const auto& [name, bytes] : index.entries()) {
    auto path = resolve_chart_part_path(name);
    if (!path || !is_chart_path(*path)) continue;
    auto chart = read_one_chart(name, bytes, chart_limits, read_chart);
    if (!chart) continue;
    const auto shared = std::make_shared<const model::Chart>(registered_chart(std::move(*chart), *path));
    // For example, word/charts/chart1.xml is also stored as charts/chart1.xml.
    const std::string short_key =
        path->starts_with(kWordPrefix) ? path->substr(kWordPrefix.size()) : *path;
    charts.insert(*path, shared);
    charts.insert(short_key, shared);
  }
  return charts;
}

}  // namespace qo::reader
