#pragma once
// A table cell's shading fill as one colour text: a theme colour looked up in the theme's colour
// scheme with its tint or shade applied (six upper-case hexadecimal digits), or the fill's own
// rgb text.
#include <optional>
#include <string>
#include <string_view>

#include "common/json/value.h"

namespace qo::seed {

std::optional<std::string> resolve_cell_fill(const json::Value* cell_formatting, const json::Value* theme);
// One of the twelve scheme names for a theme colour name or alias, exactly as written.
std::optional<std::string_view> canonical_scheme_name(std::string_view theme_color);
std::optional<std::string> scheme_text_or_fill_rgb(std::optional<std::string_view> scheme_text, const json::Value& fill);
// A tint or shade byte as a factor: the leading hexadecimal run / 255, 1.0 when empty or above 255.
double parse_theme_factor(std::string_view text);

}  // namespace qo::seed
