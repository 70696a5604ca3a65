#pragma once
// A recording emitter and small builders of hand-made chart views for the geometry tests.
// Records are written with designated initializers that name only the fields a case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "layout/geometry/chart_items.h"
#include "layout/geometry/chart_text.h"
#include "layout/geometry/chart_view.h"

namespace qo::drawingml::testing {

class RecordingEmitter : public ChartItemEmitter {
 public:
  void emit_chart_item(ChartItem item) override { items.push_back(std::move(item)); }

  std::vector<ChartItem> items;

  template <class Kind>
  std::vector<Kind> of() const {
    std::vector<Kind> found;
    for (const ChartItem& item : items) {
      if (const auto* kind = std::get_if<Kind>(&item)) found.push_back(*kind);
    }
    return found;
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> found;
    for (const auto& text : of<chart_item::Text>()) found.push_back(text.text);
    return found;
  }

  // One letter per item: R rect, T text, L line, P path.
  std::string kinds() const {
    std::string letters;
    for (const ChartItem& item : items) letters.push_back("RTLP"[item.index()]);
    return letters;
  }
};

// A recording emitter with its sink.
struct Recorder {
  RecordingEmitter emitter;
  ChartItemSink sink{emitter};
};

// Series views over records the test keeps alive.
inline std::vector<SeriesView> views_of(const std::vector<ChartSeriesRecord>& series) {
  SeriesBudget budget;
  return collect_group_series(series, budget);
}

inline PlotGroupView group_view(std::string_view kind, const std::vector<ChartSeriesRecord>& series) {
  PlotGroupView view;
  view.kind = kind;
  view.series = views_of(series);
  view.base_style = chart_text_style({}, 10, 400);
  return view;
}

}  // namespace qo::drawingml::testing
