#pragma once
// A WordprocessingML colour from its four attributes: the value and its theme colour, tint, shade.
#include <optional>
#include <string_view>

#include "model/borders.h"
#include "model/color_value.h"

namespace qo::reader {

// "auto" (exactly) sets `auto` and no rgb; any other non-empty value is kept as rgb as written.
// The theme texts are kept when non-empty. The four modifier numbers stay unset.
model::ColorValue color_value_from_attrs(std::optional<std::string_view> value,
                                         std::optional<std::string_view> theme_color,
                                         std::optional<std::string_view> theme_tint,
                                         std::optional<std::string_view> theme_shade);

// The same, filled into a fresh colour where it is kept, so the record is not moved there.
void fill_color_value(model::ColorValue& color, std::optional<std::string_view> value,
                      std::optional<std::string_view> theme_color,
                      std::optional<std::string_view> theme_tint,
                      std::optional<std::string_view> theme_shade);
void fill_color_value(model::BorderColor& color, std::optional<std::string_view> value,
                      std::optional<std::string_view> theme_color,
                      std::optional<std::string_view> theme_tint,
                      std::optional<std::string_view> theme_shade);

}  // namespace qo::reader
