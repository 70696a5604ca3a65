#include "parse/reader/chart_parts.h"

namespace qo::reader {

// Stand-in until chart parts are read: a package without charts.
ChartPartMap load_chart_parts(const PartIndex&, const xml::ParseLimits&) { return {}; }

}  // namespace qo::reader
