/*
 * Builds one ChartAxis from an axis element by reading its direct children one after another.
 * Enumerated values pass through a list of accepted spellings, numbers through the shared numeric
 * parser, and other texts are copied as written. Line and text looks are handed to their own
 * readers together with the caller's colour step. Nothing here reports an error: a child that is
 * missing or unusable leaves its field at none or false.
 */
#include "package/reader/chart/chart_axis.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "package/reader/chart/chart_elements.h"
#include "package/reader/chart/chart_numbers.h"
#include "package/reader/chart/chart_text.h"
#include "package/reader/chart/chart_text_properties.h"
#include "xml/xml_names.h"

namespace qo::drawingml {
namespace {

// Falls back to "value", so valAx needs no test of its own and an unknown name is treated alike.
std::string axis_type_of(std::string_view local) {
  if (local == "catAx") return "category";
  if (local == "dateAx") return "date";
  if (local == "serAx") return "series";
  return "value";
}

// Copies the view into a string the axis record owns, since the view refers to text held by the
// XML tree. A present but empty text stays an empty string and does not become none.
std::optional<std::string> as_text(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return std::string(*text);
}

// The val of the child when it is one of `accepted`, exactly.
std::optional<std::string> accepted_val(const xml::XmlElement& axis, std::string_view local,
                                        std::initializer_list<std::string_view> accepted) {
  // A missing val is an empty optional, which equals no candidate, so it ends in none just like an
  // unaccepted text. The comparison is exact, without trimming or case folding.
  const auto value = child_val(axis, local);
  for (const std::string_view candidate : accepted) {
    if (value == candidate) return std::string(candidate);
  }
  return std::nullopt;
}

// axPos is a single letter: b, l, r or t.
std::optional<std::string> axis_position(const xml::XmlElement& axis) {
  static constexpr std::pair<std::string_view, std::string_view> kPositions[] = {
      {"b", "bottom"}, {"l", "left"}, {"r", "right"}, {"t", "top"}};
  const auto letter = child_val(axis, "axPos");
  for (const auto& [written, position] : kPositions) {
    if (letter == written) return std::string(position);
  }
  return std::nullopt;
}

// Accepts a null parent so that the scaling fields can be read without first testing whether the
// axis has a scaling element.
std::optional<double> number_child(const xml::XmlElement* parent, std::string_view local) {
  if (!parent) return std::nullopt;
  return parse_numeric_value(child_val(*parent, local));
}

// The line look sits in the spPr child of the gridlines element, not in the gridlines element
// itself.
std::optional<ChartLine> gridline_line(const xml::XmlElement* gridlines,
                                       const ChartColorReader& read_color) {
  if (!gridlines) return std::nullopt;
  return read_chart_line(xml::find_child_by_local_name(*gridlines, "spPr"), read_color);
}

}  // namespace

bool is_axis_element(const xml::XmlElement& element) {
  const std::string_view local = xml::local_name(element.name);
  return local == "catAx" || local == "valAx" || local == "serAx" || local == "dateAx";
}

ChartAxis read_chart_axis(const xml::XmlElement& axis, const ChartColorReader& read_color) {
  ChartAxis result;
  result.axis_type = axis_type_of(xml::local_name(axis.name));
  result.id = as_text(child_val(axis, "axId"));
  result.cross_axis_id = as_text(child_val(axis, "crossAx"));
  result.title = read_chart_text(xml::find_child_by_local_name(axis, "title"));
  result.text =
      read_chart_text_properties(xml::find_child_by_local_name(axis, "txPr"), read_color);

  // May be null. number_child copes with that, and the orientation test checks the pointer before
  // dereferencing it, so an axis without scaling gets no limits, no logarithmic base and is not
  // reversed.
  const xml::XmlElement* scaling = xml::find_child_by_local_name(axis, "scaling");
  result.min = number_child(scaling, "min");
  result.max = number_child(scaling, "max");
  result.logarithmic_base = number_child(scaling, "logBase");
  result.reversed = scaling && child_val(*scaling, "orientation") == "maxMin";

  result.position = axis_position(axis);
  result.crosses = accepted_val(axis, "crosses", {"autoZero", "min", "max"});
  // Read independently of crosses, so both fields can be set at once; choosing between them is
  // left to whoever uses the record.
  result.crosses_at = number_child(&axis, "crossesAt");
  result.cross_between = accepted_val(axis, "crossBetween", {"between", "midCat"});
  result.major_unit = number_child(&axis, "majorUnit");
  result.minor_unit = number_child(&axis, "minorUnit");
  if (const xml::XmlElement* format = xml::find_child_by_local_name(axis, "numFmt")) {
    result.number_format = as_text(format->attr(std::nullopt, "formatCode"));
  }
  result.major_tick_mark = as_text(child_val(axis, "majorTickMark"));
  result.minor_tick_mark = as_text(child_val(axis, "minorTickMark"));
  result.tick_label_position = as_text(child_val(axis, "tickLblPos"));
  result.hidden = child_val(axis, "delete") == "1";

  const xml::XmlElement* major = xml::find_child_by_local_name(axis, "majorGridlines");
  const xml::XmlElement* minor = xml::find_child_by_local_name(axis, "minorGridlines");
  // Presence alone sets the flags. Gridlines written without an spPr therefore still count as
  // present, which the line fields alone could not be relied on to tell.
  result.major_gridlines = major != nullptr;
  result.minor_gridlines = minor != nullptr;
  result.major_gridline_line = gridline_line(major, read_color);
  result.minor_gridline_line = gridline_line(minor, read_color);
  result.line = read_chart_line(xml::find_child_by_local_name(axis, "spPr"), read_color);
  return result;
}

}  // namespace qo::drawingml
