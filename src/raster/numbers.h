#pragma once
// Display-list and visual-field numbers as raster coordinates, page sizes in whole pixels,
// and the saturating casts that keep sizes and counts defined for any float.
#include <cstdint>
#include <expected>
#include <initializer_list>
#include <string_view>
#include <span>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "layout/display_list/display_number.h"

namespace qo::raster {

using RasterError = std::string;
using RasterResult = std::expected<void, RasterError>;

// The template with each "{}" replaced by the next argument.
RasterError fill_message(std::string_view text, std::initializer_list<std::string_view> arguments);

inline constexpr const char* coordinate_range_message = "display-list number is outside the raster coordinate range";

std::expected<float, RasterError> to_raster_coordinate(const display::DisplayNumber& number);
// At least 1; "{name} must be finite and positive" for zero, negative or too large sizes.
std::expected<std::uint32_t, RasterError> page_dimension_to_pixels(const display::DisplayNumber& number,
                                                                   std::string_view name);
RasterError invalid_pixmap_size();
RasterError invalid_clip_mask_size();

std::expected<float, RasterError> visual_field_number(const json::Value& value);
std::expected<std::vector<float>, RasterError> visual_number_array(std::span<const json::Value> values);
std::expected<std::vector<float>, RasterError> display_number_array(std::span<const display::DisplayNumber> values);

// Truncating casts that saturate at the type's ends; NaN gives 0.
std::int32_t saturating_i32(double value);
std::uint32_t saturating_u32(double value);
std::uint64_t saturating_u64(double value);
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b);
std::uint64_t saturating_mul(std::uint64_t a, std::uint64_t b);

}  // namespace qo::raster
