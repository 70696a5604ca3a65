/*
 * Turns a dLbls element and the dLbl elements inside it into model records. read_data_label_set
 * walks the children and passes each dLbl to read_point_label, which uses read_data_labels for the
 * label's own settings; the set's settings come from that same function after the loop. The visit
 * count travels by reference through read_point_label and is charged to the budget in one step at
 * the end.
 */
#include "package/reader/chart/data_labels.h"

#include <algorithm>
#include <string>
#include <vector>

#include "package/reader/chart/chart_elements.h"
#include "package/reader/chart/chart_numbers.h"
#include "package/reader/chart/chart_text.h"
#include "package/reader/chart/chart_text_properties.h"
#include "xml/xml_names.h"

namespace qo::drawingml {
namespace {

// A single dLbls never holds more labels than one list may.
constexpr std::size_t kMaxLabelVisits = 100000;

std::optional<std::string> separator_of(const xml::XmlElement& labels) {
  const xml::XmlElement* separator = xml::find_child_by_local_name(labels, "separator");
  if (separator == nullptr) return std::nullopt;
  // Empty text counts as no separator at all, whereas position_of and number_format_of keep an
  // empty attribute value as written.
  std::string text = whole_text(*separator);
  if (text.empty()) return std::nullopt;
  return text;
}

// The dLblPos value as written, an empty one included.
std::optional<std::string> position_of(const xml::XmlElement& labels) {
  const xml::XmlElement* position = xml::find_child_by_local_name(labels, "dLblPos");
  if (position == nullptr) return std::nullopt;
  const auto value = val_attribute(*position);
  if (!value) return std::nullopt;
  return std::string(*value);
}

std::optional<std::string> number_format_of(const xml::XmlElement& labels) {
  const xml::XmlElement* format = xml::find_child_by_local_name(labels, "numFmt");
  if (format == nullptr) return std::nullopt;
  const auto code = format->attr(std::nullopt, "formatCode");
  if (!code) return std::nullopt;
  return std::string(*code);
}

// The runs of a label's rich text, a line feed between paragraphs; none unless a field is among
// them, since plain text is already the label's `text`.
std::optional<std::vector<ChartLabelRun>> label_runs(const xml::XmlElement* tx) {
  if (tx == nullptr) return std::nullopt;
  const xml::XmlElement* rich = find_descendant_by_local_name(*tx, "rich");
  if (rich == nullptr) return std::nullopt;
  std::vector<ChartLabelRun> runs;
  bool has_field = false;
  for (const xml::XmlNode& paragraph_node : rich->children) {
    const xml::XmlElement* paragraph = paragraph_node.as_element();
    if (paragraph == nullptr || xml::local_name(paragraph->name) != "p") continue;
    // The line feed goes in only once some run exists, so leading paragraphs without runs leave no
    // trace. After that each further paragraph adds one, even an empty one: "A", an empty
    // paragraph and a field give the runs "A", "\n", "\n", field.
    if (!runs.empty()) runs.push_back({ChartLabelRun::Kind::Text, "\n"});
    for (const xml::XmlNode& node : paragraph->children) {
      const xml::XmlElement* child = node.as_element();
      if (child == nullptr) continue;
      const std::string_view local = xml::local_name(child->name);
      if (local == "r") {
        runs.push_back({ChartLabelRun::Kind::Text, whole_text(*child)});
      } else if (local == "fld") {
        // A field without a type attribute is still kept, with an empty type, and still makes the
        // whole run list worth returning.
        runs.push_back({ChartLabelRun::Kind::Field, std::string(child->attr(std::nullopt, "type").value_or(""))});
        has_field = true;
      }
    }
  }
  if (!has_field) return std::nullopt;
  return runs;
}

}  // namespace

ChartDataLabels read_data_labels(const xml::XmlElement& labels,
                                 const ChartColorReader& colors) {
  ChartDataLabels result;
  result.deleted = read_bool_child(labels, "delete");
  result.show_value = read_bool_child(labels, "showVal");
  result.show_category_name = read_bool_child(labels, "showCatName");
  result.show_series_name = read_bool_child(labels, "showSerName");
  result.show_percent = read_bool_child(labels, "showPercent");
  result.show_legend_key = read_bool_child(labels, "showLegendKey");
  result.show_bubble_size = read_bool_child(labels, "showBubbleSize");
  result.separator = separator_of(labels);
  result.position = position_of(labels);
  result.number_format = number_format_of(labels);
  result.text = read_chart_text_properties(xml::find_child_by_local_name(labels, "txPr"), colors);
  return result;
}

std::optional<ChartPointLabel> read_point_label(const xml::XmlElement& label,
                                                std::size_t& visits,
                                                const ChartColorReader& colors) {
  // Counted before the index is parsed, so a label rejected below still costs one visit.
  ++visits;
  ChartPointLabel result;
  // A missing idx is not an error: the label is kept with the index a new ChartPointLabel starts
  // with. Only an idx that is there but fails to parse drops the label.
  if (const xml::XmlElement* idx = xml::find_child_by_local_name(label, "idx")) {
    const auto index = parse_u32_text(val_attribute(*idx));
    if (!index) return std::nullopt;
    result.index = *index;
  }
  const xml::XmlElement* tx = xml::find_child_by_local_name(label, "tx");
  result.text = read_chart_text(tx);
  result.runs = label_runs(tx);
  result.labels = read_data_labels(label, colors);
  return result;
}

std::optional<ChartDataLabels> read_data_label_set(const xml::XmlElement* labels,
                                                   ChartReadBudget& budget,
                                                   const ChartColorReader& colors) {
  if (labels == nullptr) return std::nullopt;
  std::vector<ChartPointLabel> points;
  std::size_t visits = 0;
  // Fixed before the loop, since the budget is charged only after it. With 500 values remaining
  // 500 labels may be visited; with 200000 remaining the constant holds it to 100000.
  const std::size_t allowed = std::min(budget.values_remaining, kMaxLabelVisits);
  for (const xml::XmlNode& node : labels->children) {
    // Equality is enough because both paths below raise visits by exactly one for each dLbl. Any
    // new path must do the same, or the loop could step past the limit.
    if (visits == allowed) break;
    const xml::XmlElement* child = node.as_element();
    if (child == nullptr || xml::local_name(child->name) != "dLbl") continue;
    // Labels past the kept ones are only counted: whatever they hold is not kept.
    if (points.size() == kMaxPointLabels) {
      ++visits;
      continue;
    }
    if (auto point = read_point_label(*child, visits, colors)) points.push_back(std::move(*point));
  }
  budget.take_values(visits);
  // Read even when no visits were allowed, so an exhausted budget costs the set its point labels
  // but not its own settings.
  ChartDataLabels set = read_data_labels(*labels, colors);
  if (!points.empty()) set.points = std::move(points);
  return set;
}

}  // namespace qo::drawingml
