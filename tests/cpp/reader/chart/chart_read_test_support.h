#pragma once
// Helpers of the chart reader tests: fragments parsed into element trees, and a colour step that
// resolves only sRGB colours, standing in for the package reader's colour resolution.
#include <cctype>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "package/reader/chart/chart_color_reader.h"
#include "xml/xml_test_support.h"

namespace qo::drawingml::testing {

// Keeps the parsed tree alive with the root the test reads.
struct ChartFragment {
  xml::testing::Parsed parsed;
  const xml::XmlElement& root() const { return parsed.root(); }
};

inline ChartFragment parse_chart_fragment(std::string_view text) {
  ChartFragment fragment{xml::testing::parse_tree(text)};
  if (!fragment.parsed.result) throw std::runtime_error(fragment.parsed.error());
  return fragment;
}

// The upper-cased val of the first srgbClr child, or none.
inline std::optional<std::string> read_srgb_only(std::span<const xml::XmlNode> children) {
  for (const xml::XmlNode& node : children) {
    const xml::XmlElement* element = node.as_element();
    if (!element || !element->name.ends_with("srgbClr")) continue;
    const auto val = element->attr(std::nullopt, "val");
    if (!val || val->size() != 6) return std::nullopt;
    std::string color = "#";
    for (const char c : *val) {
      color += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return color;
  }
  return std::nullopt;
}

inline const ChartColorReader& srgb_color_reader() {
  static const ChartColorReader reader = read_srgb_only;
  return reader;
}

}  // namespace qo::drawingml::testing
