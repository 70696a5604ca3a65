/*
 * Reads character properties and outlines from chart XML into model records. Absent or unusable
 * attributes leave their fields unset, so a caller can tell a missing setting from a written one.
 * Colours go through the caller's colour reader, and an unset reader simply yields no colour.
 */
#include "package/reader/chart/chart_text_properties.h"

#include <cmath>
#include <string>

#include "common/white_space.h"
#include "package/reader/chart/chart_elements.h"
#include "package/reader/chart/chart_numbers.h"

namespace qo::drawingml {
namespace {

// Character spacing beyond this many hundredths of a point is not a real setting.
constexpr double kMaxSpacingHundredths = 400000;

std::optional<std::string> latin_font(const xml::XmlElement& properties) {
  const xml::XmlElement* latin = find_descendant_by_local_name(properties, "latin");
  if (!latin) return std::nullopt;
  const auto typeface = latin->attr(std::nullopt, "typeface");
  if (!typeface) return std::nullopt;
  const std::string_view trimmed = trim_white_space(*typeface);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

std::optional<std::string> fill_color(const xml::XmlElement* fill,
                                      const ChartColorReader& read_color) {
  if (!fill || !read_color) return std::nullopt;
  return read_color(fill->children);
}

}  // namespace

ChartTextProperties read_chart_run_properties(const xml::XmlElement& properties,
                                              const ChartColorReader& read_color) {
  ChartTextProperties text;
  text.font = latin_font(properties);
  // An empty optional compares as less than any number, so this one test rejects missing, zero and
  // negative sizes and makes the dereference valid. A size of 1800 becomes 18 points.
  if (const auto size = parse_numeric_value(properties.attr(std::nullopt, "sz")); size > 0) {
    text.size_pt = *size / 100;
  }
  text.bold = parse_chart_bool(properties.attr(std::nullopt, "b"));
  text.italic = parse_chart_bool(properties.attr(std::nullopt, "i"));
  text.color = fill_color(find_descendant_by_local_name(properties, "solidFill"), read_color);
  const auto spacing = parse_numeric_value(properties.attr(std::nullopt, "spc"));
  // The absolute value lets negative spacing through, which tightens the text: -50 becomes -0.5
  // points. Values beyond 4000 points either way are dropped, not clamped.
  if (spacing && std::fabs(*spacing) <= kMaxSpacingHundredths) text.spacing_pt = *spacing / 100;
  return text;
}

std::optional<ChartTextProperties> read_chart_text_properties(const xml::XmlElement* element,
                                                              const ChartColorReader& read_color) {
  if (!element) return std::nullopt;
  // The choice depends on presence alone. A defRPr that sets nothing still wins, and the result is
  // then none without a look at rPr.
  const xml::XmlElement* properties = find_descendant_by_local_name(*element, "defRPr");
  if (!properties) properties = find_descendant_by_local_name(*element, "rPr");
  if (!properties) return std::nullopt;
  ChartTextProperties text = read_chart_run_properties(*properties, read_color);
  if (text.is_empty()) return std::nullopt;
  return text;
}

std::optional<ChartLine> read_chart_line(const xml::XmlElement* shape_properties,
                                         const ChartColorReader& read_color) {
  if (!shape_properties) return std::nullopt;
  const xml::XmlElement* line = xml::find_child_by_local_name(*shape_properties, "ln");
  if (!line) return std::nullopt;
  // An ln child always gives a result, even with nothing set in it, so an empty outline stays
  // distinct from no outline.
  ChartLine result;
  result.none = xml::find_child_by_local_name(*line, "noFill") != nullptr;
  // Only a direct child counts here, unlike the text colour, which takes the first solid fill at
  // any depth the descendant search reaches.
  result.color = fill_color(xml::find_child_by_local_name(*line, "solidFill"), read_color);
  result.width_emu = parse_numeric_value(line->attr(std::nullopt, "w"));
  return result;
}

}  // namespace qo::drawingml
