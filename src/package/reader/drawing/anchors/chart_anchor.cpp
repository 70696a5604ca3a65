/*
 * Applies the frame around a chart, the first wp:inline or wp:anchor of the drawing, to the chart
 * record, and reads the chart's size from the same frame. An inline frame gives just a wrap type
 * besides the description and decorative flag, while an anchored one also gives a height order and
 * a position.
 */
#include "package/reader/drawing/anchors/chart_anchor.h"

#include <string>
#include <string_view>

#include "package/reader/chart/chart_numbers.h"
#include "package/reader/drawing/anchors/position_axis.h"
#include "package/reader/drawing/anchors/text_wrap.h"

namespace qo::reader {
namespace {

const xml::XmlElement* first_frame(std::span<const xml::XmlNode> drawing_children) {
  for (const xml::XmlNode& node : drawing_children) {
    const xml::XmlElement* element = node.as_element();
    if (element && (element->name == "wp:inline" || element->name == "wp:anchor")) return element;
  }
  return nullptr;
}

// Accepts a null element as false, so a frame without wp:docPr needs no test of its own at the
// calls.
bool chart_anchor_is_one(const xml::XmlElement* element, std::string_view name) {
  return element && element->attr(std::nullopt, name) == "1";
}

}  // namespace

void apply_chart_anchor(drawingml::Chart& chart, std::span<const xml::XmlNode> drawing_children) {
  const xml::XmlElement* frame = first_frame(drawing_children);
  if (!frame) return;
  const xml::XmlElement* doc_pr = xml::find_child_by_qname(*frame, "wp:docPr");
  // Cleared first, so that a value the chart already held does not outlive a frame that gives
  // none. Without a frame the chart is left as it was.
  chart.description.reset();
  if (doc_pr) {
    if (const auto description = doc_pr->attr(std::nullopt, "descr")) chart.description = std::string(*description);
  }
  chart.decorative.reset();
  if (chart_anchor_is_one(doc_pr, "decorative")) chart.decorative = true;
  // Read from wp:docPr, not from the frame as behindDoc is.
  const bool hidden = chart_anchor_is_one(doc_pr, "hidden");
  if (frame->name == "wp:inline") {
    chart.wrap = drawingml::ImageWrap{};
    chart.wrap->type = "inline";
    // Returning here leaves the chart's position and relative height as they were.
    return;
  }
  const bool behind = chart_anchor_is_one(frame, "behindDoc");
  // No anchor distances are handed over, unlike in read_anchor_wrap.
  chart.wrap = read_wrap(first_wrap_element(*frame), behind, std::nullopt);
  chart.relative_height = drawingml::parse_numeric_value(frame->attr(std::nullopt, "relativeHeight"));
  drawingml::ImagePosition position;
  position.horizontal = horizontal_axis_or_default(xml::find_child_by_qname(*frame, "wp:positionH"));
  position.vertical = vertical_axis_or_default(xml::find_child_by_qname(*frame, "wp:positionV"));
  // The chart and its position carry the same height, parsed once above.
  position.relative_height = chart.relative_height;
  if (behind) position.behind_doc = true;
  if (hidden) position.hidden = true;
  chart.position = std::move(position);
}

std::optional<drawingml::ImageSize> read_chart_extent(std::span<const xml::XmlNode> drawing_children) {
  const xml::XmlElement* frame = first_frame(drawing_children);
  if (!frame) return std::nullopt;
  const xml::XmlElement* extent = xml::find_child_by_qname(*frame, "wp:extent");
  if (!extent) return std::nullopt;
  const auto width = extent->attr_number(std::nullopt, "cx");
  const auto height = extent->attr_number(std::nullopt, "cy");
  // Half a size is no size: an extent with cx but no readable cy gives none.
  if (!width || !height) return std::nullopt;
  return drawingml::ImageSize{*width, *height};
}

}  // namespace qo::reader
