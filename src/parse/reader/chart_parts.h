#pragma once
// The chart parts of a package, read once per open before any story.
#include "parse/model/chart.h"
#include "parse/reader/ordered_map.h"
#include "parse/reader/part_index.h"
#include "xml/parse_limits.h"

namespace qo::reader {

// Each chart under its chart path and again under that path without "word/".
using ChartPartMap = OrderedMap<model::Chart>;

// Never fails: a chart part that cannot be read is left out.
ChartPartMap load_chart_parts(const PartIndex& index, const xml::ParseLimits& limits);

}  // namespace qo::reader
