/*
 * Counts each emitted item against the chart's budget and hands it to the emitter at once, in call
 * order.
 */
#include "layout/geometry/chart_items.h"

#include "layout/geometry/label_lines.h"

namespace qo::drawingml {

ChartItemSink::ChartItemSink(ChartItemEmitter& item_emitter) : emitter(item_emitter) {}

// Defined here because destroying cache_ needs the complete ChartLabelCache type.
ChartItemSink::~ChartItemSink() = default;

bool ChartItemSink::emit(ChartItem item) {
  if (remaining_items == 0) return false;
  --remaining_items;
  emitter.emit_chart_item(std::move(item));
  return true;
}

ChartLabelCache& ChartItemSink::label_cache() {
  if (!cache_) cache_ = std::make_unique<ChartLabelCache>();
  return *cache_;
}

}  // namespace qo::drawingml
