/*
 * Builds the rule record from a rect that the caller has already found to carry hr. The style and
 * the Office attributes are read first for signs of an ordinary rectangle, which end the reading
 * with none; after that each remaining property falls back to a default instead of failing. Office
 * attributes are looked up through the bindings passed in, which must be those in force at the
 * rect.
 */
#include "package/reader/drawing/vml/vml_horizontal_rule.h"

#include <cmath>

#include "package/reader/drawing/vml/vml_units.h"
#include "package/reader/drawing/vml/vml_values.h"

namespace qo::reader {
namespace {

constexpr double kDefaultRuleHeight = 19050.0;  // 1.5 pt in EMU

std::optional<std::string_view> vml_horizontal_rule_style_value(const VmlStyle& style, std::string_view name) {
  const std::string* value = style.find(name);
  if (value == nullptr) return std::nullopt;
  return *value;
}

// A positive style length in EMU.
std::optional<double> positive_emu(const VmlStyle& style, std::string_view name) {
  const auto pixels = parse_css_length_px(vml_horizontal_rule_style_value(style, name), false);
  // The negated comparison turns away NaN along with zero and negative lengths.
  if (!pixels || !(*pixels > 0)) return std::nullopt;
  return vml_pixels_to_emu(pixels);
}

// hrpct in tenths of a percent, when it is a usable width.
std::optional<double> percent_tenths(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const auto value = parse_vml_decimal(*text);
  // Accepts values above 0 and up to 1000, so 500 stands for 50 percent, while 0 and 1500 count as
  // not given.
  if (!value || !(*value > 0) || *value > 1000) return std::nullopt;
  return value;
}

}  // namespace

std::optional<model::HorizontalRule> read_vml_horizontal_rule(const xml::XmlElement& container,
                                                              const xml::XmlElement& rect,
                                                              const NamespaceBindings& bindings) {
  const VmlStyle style = parse_vml_style(rect.attr(std::nullopt, "style"));
  const bool standard = is_vml_true(office_attr(rect, "hrstd", bindings));
  // Without hrstd, a style width of 100pt means a rectangle, but a width of 0 is not positive and
  // the reading goes on.
  if (!standard && positive_emu(style, "width")) return std::nullopt;

  model::HorizontalRule rule;
  if (const auto tenths = percent_tenths(office_attr(rect, "hrpct", bindings))) {
    // A usable percentage counts only together with hrstd. An unusable one never gets here, so it
    // neither rejects the rect nor sets width_percent.
    if (!standard) return std::nullopt;
    rule.width_percent = *tenths / 10.0;
  }
  rule.height = positive_emu(style, "height").value_or(kDefaultRuleHeight);
  if (standard) {
    rule.alignment = "left";
  } else {
    const auto align = office_attr(rect, "hralign", bindings);
    // A standard rule ignores hralign. Here a missing or other value, "center" included, gives
    // "center".
    rule.alignment = align && (*align == "right" || *align == "left") ? std::string(*align) : "center";
  }
  rule.no_shade = is_vml_true(office_attr(rect, "hrnoshade", bindings));
  rule.color = normalize_vml_color(rect.attr(std::nullopt, "fillcolor"));
  rule.xml = container.to_xml_string();
  return rule;
}

}  // namespace qo::reader
