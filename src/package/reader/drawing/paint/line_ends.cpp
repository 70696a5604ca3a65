/*
 * Reads arrowheads in two ways. The picture form replaces an unknown or missing type with none,
 * while the stroke form passes the text through; both keep width and length as written, absent
 * when the attribute is.
 */
#include "package/reader/drawing/paint/line_ends.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qo::reader {
namespace {

// Keeps an absent attribute apart from an empty one, which comes back as an empty string.
std::optional<std::string> attr_text(const xml::XmlElement& element, std::string_view name) {
  const auto value = element.attr(std::nullopt, name);
  if (!value) return std::nullopt;
  return std::string(*value);
}

}  // namespace

model::LineEnd read_line_end(const xml::XmlElement& end) {
  static constexpr std::array<std::string_view, 6> kTypes = {"none",    "oval",    "arrow",
                                                             "stealth", "diamond", "triangle"};
  model::LineEnd line_end;
  line_end.type = "none";
  if (const auto type = end.attr(std::nullopt, "type")) {
    // Case-sensitive; without a match the default set above stays.
    for (std::string_view known : kTypes) {
      if (*type == known) line_end.type = std::string(known);
    }
  }
  line_end.width = attr_text(end, "w");
  line_end.length = attr_text(end, "len");
  return line_end;
}

model::StrokeEnd read_stroke_end(const xml::XmlElement& end) {
  model::StrokeEnd stroke_end;
  stroke_end.type = attr_text(end, "type");
  stroke_end.width = attr_text(end, "w");
  stroke_end.length = attr_text(end, "len");
  return stroke_end;
}

}  // namespace qo::reader
