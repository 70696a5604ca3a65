#pragma once
// Data-label settings of a plot group or series (a dLbls element): the show flags, separator,
// position and number format shared by all labels, and the labels of single points (dLbl) with
// their own settings and rich text.
#include <cstddef>
#include <optional>

#include "model/drawing/chart_parts.h"
#include "package/reader/chart/chart_color_reader.h"
#include "package/reader/chart/chart_read_budget.h"
#include "xml/xml_node.h"

namespace qo::drawingml {

// The most point labels one label set keeps.
inline constexpr std::size_t kMaxPointLabels = 4096;

// The set's own settings and its point labels; every dLbl visited is charged to the budget,
// kept or not. None without an element.
std::optional<ChartDataLabels> read_data_label_set(const xml::XmlElement* labels,
                                                   ChartReadBudget& budget,
                                                   const ChartColorReader& colors);

// The settings of a dLbls or of a single dLbl, from its children; never any point labels.
ChartDataLabels read_data_labels(const xml::XmlElement& labels,
                                 const ChartColorReader& colors);

// One dLbl. Counts the visit; none when its idx is present but not a valid index.
std::optional<ChartPointLabel> read_point_label(const xml::XmlElement& label,
                                                std::size_t& visits,
                                                const ChartColorReader& colors);

}  // namespace qo::drawingml
