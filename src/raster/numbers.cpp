/*
 * Turns document and JSON numbers into finite floats, pixel counts and saturated integers for the
 * raster code. Conversions that fail return an error with a message, while the saturating helpers
 * cannot fail and pin an out-of-range result to the nearest limit. fill_message builds the texts
 * that carry a name.
 */
#include "raster/numbers.h"

#include <cmath>
#include <limits>

namespace qo::raster {

std::expected<float, RasterError> to_raster_coordinate(const display::DisplayNumber& number) {
  const float value = static_cast<float>(number.as_f64());
  // Tested after narrowing, because 1e39 is finite as a double but infinite as a float.
  if (!std::isfinite(value)) return std::unexpected(coordinate_range_message);
  return value;
}

std::expected<std::uint32_t, RasterError> page_dimension_to_pixels(const display::DisplayNumber& number,
                                                                   std::string_view name) {
  const double wide = number.as_f64();
  const float value = static_cast<float>(wide);
  if (!std::isfinite(value)) return std::unexpected(coordinate_range_message);
  const float pixels = std::ceil(value);
  // At or below 2^-150 the float rounds to zero, while anything larger rounds up to at least one
  // pixel, so 612.1 gives 613. Exactly 4294967296 passes and saturates to 4294967295.
  if (wide <= 0x1p-150 || pixels > 4294967296.0f) {
    return std::unexpected(fill_message("{} must be finite and positive", {name}));
  }
  return saturating_u32(pixels);
}

RasterError fill_message(std::string_view text, std::initializer_list<std::string_view> arguments) {
  RasterError out;
  auto argument = arguments.begin();
  for (std::size_t at = 0;;) {
    // Arguments fill the holes in order and are not scanned for holes themselves. Once the
    // arguments run out, later holes stay in the text as they are; surplus arguments are dropped.
    const std::size_t hole = text.find("{}", at);
    if (hole == std::string_view::npos || argument == arguments.end()) {
      out.append(text.substr(at));
      return out;
    }
    out.append(text.substr(at, hole - at)).append(*argument++);
    at = hole + 2;
  }
}

RasterError invalid_pixmap_size() { return "invalid pixmap size"; }
RasterError invalid_clip_mask_size() { return "invalid clip mask size"; }

std::expected<float, RasterError> visual_field_number(const json::Value& value) {
  if (!value.is_number()) return std::unexpected("visual field must be a number");
  const float f = static_cast<float>(value.as_number().as_f64());
  if (!std::isfinite(f)) return std::unexpected("visual field is outside the raster coordinate range");
  return f;
}

std::expected<std::vector<float>, RasterError> visual_number_array(std::span<const json::Value> values) {
  std::vector<float> out;
  out.reserve(values.size());
  for (const json::Value& v : values) {
    auto f = visual_field_number(v);
    if (!f) return std::unexpected(f.error());
    out.push_back(*f);
  }
  return out;
}

std::expected<std::vector<float>, RasterError> display_number_array(std::span<const display::DisplayNumber> values) {
  std::vector<float> out;
  out.reserve(values.size());
  for (const display::DisplayNumber& v : values) {
    auto f = to_raster_coordinate(v);
    if (!f) return std::unexpected(f.error());
    out.push_back(*f);
  }
  return out;
}

namespace {
template <class T>
T saturating_cast(double value) {
  // NaN fails both comparisons below, and casting it to an integer would be undefined.
  if (std::isnan(value)) return 0;
  if (value <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  // For 64 bits the limit rounds up to 2^64 as a double, so the test must include equality.
  if (value >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(value);
}
}  // namespace

std::int32_t saturating_i32(double value) { return saturating_cast<std::int32_t>(value); }
std::uint32_t saturating_u32(double value) { return saturating_cast<std::uint32_t>(value); }
std::uint64_t saturating_u64(double value) { return saturating_cast<std::uint64_t>(value); }

// Pins at the maximum, so a sum checked against a limit cannot wrap around and pass.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  std::uint64_t sum;
  return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<std::uint64_t>::max() : sum;
}

std::uint64_t saturating_mul(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product;
  return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<std::uint64_t>::max() : product;
}

}  // namespace qo::raster
