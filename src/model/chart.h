#pragma once
// The chart record of the model (the payload of a "chart" run item and of the package's chart
// entries) lives with the other drawing records.
#include "model/drawing/chart.h"

namespace qo::model {

using drawingml::Chart;

}  // namespace qo::model
