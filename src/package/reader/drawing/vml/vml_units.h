#pragma once
// Conversions shared by the VML readers: CSS pixels to EMU, the VML truth values and the plain
// decimal numbers of style properties.
#include <optional>
#include <string_view>

namespace qo::reader {

// floor(px × 9525 + 0.5), kept only when its magnitude is at most 1e12.
std::optional<double> vml_pixels_to_emu(std::optional<double> pixels);

// Exactly "true", "t" or "1".
bool is_vml_true(std::optional<std::string_view> text);

// The trimmed text as a whole decimal number (empty reads as 0), kept when finite and at most
// 1e12 in magnitude.
std::optional<double> parse_vml_decimal(std::string_view text);

}  // namespace qo::reader
