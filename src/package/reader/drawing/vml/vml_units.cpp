/*
 * Converts VML pixel counts, truth texts and decimal texts into plain values, giving nothing for a
 * number that is absent, malformed or beyond the shared limit.
 */
#include "package/reader/drawing/vml/vml_units.h"

#include <cmath>

#include "common/white_space.h"
#include "package/reader/fields/number_text.h"

namespace qo::reader {
namespace {

constexpr double kEmuPerPixel = 9525.0;
constexpr double kLimit = 1e12;

}  // namespace

std::optional<double> vml_pixels_to_emu(std::optional<double> pixels) {
  if (!pixels) return std::nullopt;
  const double emu = std::floor(*pixels * kEmuPerPixel + 0.5);
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // along with values that are too large.
  if (!(std::fabs(emu) <= kLimit)) return std::nullopt;
  return emu;
}

bool is_vml_true(std::optional<std::string_view> text) {
  return text && (*text == "true" || *text == "t" || *text == "1");
}

std::optional<double> parse_vml_decimal(std::string_view text) {
  const std::string_view trimmed = trim_white_space(text);
  if (trimmed.empty()) return 0.0;
  const auto value = parse_decimal_literal(trimmed);
  if (!value || !(std::fabs(*value) <= kLimit)) return std::nullopt;
  return value;
}

}  // namespace qo::reader
