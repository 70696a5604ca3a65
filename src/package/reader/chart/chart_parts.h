#pragma once
// The chart parts of a package, read once per open before any story.
#include <memory>
#include <optional>

#include "model/chart.h"
#include "package/reader/parts/ordered_map.h"
#include "package/reader/parts/part_index.h"
#include "package/parse_limits.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Each chart is held once and shared by its two keys: its chart path and that path without
// "word/". The drawing reader copies it for every reference.
using SharedChart = std::shared_ptr<const model::Chart>;
using ChartPartMap = OrderedMap<SharedChart>;

// Turns a chart part's root element into a chart, or nothing for a root it does not accept.
using ChartPartReader = std::optional<model::Chart> (*)(const xml::XmlElement& root);

// Never fails: a chart part that cannot be read is left out. Each part is parsed under a budget
// of its own; only the XML event allowance is shared among the chart parts.
ChartPartMap load_chart_parts(const PartIndex& index, const package::ParseLimits& limits,
                              ChartPartReader read_chart);

}  // namespace qo::reader
