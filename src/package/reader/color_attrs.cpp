/*
 * Copies colour attributes into a ColorValue as text, without parsing them, and treats an empty
 * attribute like a missing one. The function that returns a value fills a new record through the
 * other, so both follow the same rules.
 */
#include "package/reader/color_attrs.h"

#include <string>

namespace qo::reader {
namespace {

std::optional<std::string> kept_text(std::optional<std::string_view> text) {
  if (!text || text->empty()) return std::nullopt;
  return std::string(*text);
}

}  // namespace

model::ColorValue color_value_from_attrs(std::optional<std::string_view> value,
                                         std::optional<std::string_view> theme_color,
                                         std::optional<std::string_view> theme_tint,
                                         std::optional<std::string_view> theme_shade) {
  model::ColorValue color;
  fill_color_value(color, value, theme_color, theme_tint, theme_shade);
  return color;
}

void fill_color_value(model::ColorValue& color, std::optional<std::string_view> value,
                      std::optional<std::string_view> theme_color,
                      std::optional<std::string_view> theme_tint,
                      std::optional<std::string_view> theme_shade) {
  // Each branch writes one field and leaves the other as it was, so reusing a filled record can
  // keep its earlier rgb or auto flag.
  if (value && *value == "auto") {
    color.auto_color = true;
  } else {
    color.rgb = kept_text(value);
  }
  color.theme_color = kept_text(theme_color);
  color.theme_tint = kept_text(theme_tint);
  color.theme_shade = kept_text(theme_shade);
}

}  // namespace qo::reader
