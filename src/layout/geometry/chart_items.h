#pragma once
// The drawing items a chart turns into, and the sink that hands them to the display-list builder
// under the chart's item budget. Coordinates are page pixels, y downwards.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/drawing/geometry_path_command.h"

namespace qo::drawingml {

// The style every chart text item carries.
struct ChartTextStyle {
  std::string family;
  double size = 10;
  double letter_spacing = 0;
  std::uint16_t weight = 400;
  bool italic = false;
  std::string color;

  bool operator==(const ChartTextStyle&) const = default;
};

// Path commands of chart shapes, in page pixels.
using ChartPathCommand = GeometryPathCommand;

namespace chart_item {

struct Rect {
  std::string color;
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct Text {
  std::string text;
  ChartTextStyle style;
  double x = 0;  // left edge
  double y = 0;  // baseline
  double max_width = 0;
  bool centered = false;
};

struct Line {
  std::string color;
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double width = 0;
};

struct Bounds {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct Path {
  std::vector<ChartPathCommand> commands;
  std::string fill;
  std::optional<std::string> stroke;
  double stroke_width = 0;
  Bounds bounds;
};

}  // namespace chart_item

using ChartItem = std::variant<chart_item::Rect, chart_item::Text, chart_item::Line, chart_item::Path>;

// Receives every item of a chart, in drawing order; the page builder turns each into a primitive.
class ChartItemEmitter {
 public:
  virtual ~ChartItemEmitter() = default;
  virtual void emit_chart_item(ChartItem item) = 0;
};

inline constexpr std::uint64_t kChartItemBudget = 100000;
// Series visits of a category that emit nothing, allowed per chart before such a loop ends.
inline constexpr std::uint64_t kSilentVisitAllowance = 16777216;

struct ChartLabelCache;  // parsed number formats and text indexes, per chart

struct ChartItemSink {
  explicit ChartItemSink(ChartItemEmitter& emitter);
  ~ChartItemSink();
  ChartItemSink(const ChartItemSink&) = delete;
  ChartItemSink& operator=(const ChartItemSink&) = delete;

  ChartItemEmitter& emitter;
  std::uint64_t remaining_items = kChartItemBudget;
  std::uint64_t silent_visits_left = kSilentVisitAllowance;

  bool spent() const { return remaining_items == 0; }
  // Hands the item on and lowers the budget; drops it when the budget is spent.
  bool emit(ChartItem item);
  // Working state of the chart's data labels, made on first use.
  ChartLabelCache& label_cache();

 private:
  std::unique_ptr<ChartLabelCache> cache_;
};

}  // namespace qo::drawingml
