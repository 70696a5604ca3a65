/*
 * Prices a draw from its clipped box and books that price against a limit, so callers can refuse
 * work before starting it.
 */
#include "raster/backend/paint_work.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "raster/backend/canvas.h"

namespace qo::raster {

bool PaintWork::charge(double pixels) {
  // Capping used at limit keeps the unsigned subtraction from wrapping.
  const double room = double(limit - std::min(used, limit));
  // The argument order matters: std::max returns its first argument when that is NaN, so NaN
  // reaches the refusal below.
  const double cost = std::ceil(std::max(pixels, 0.0));
  // NaN and costs beyond the room are refused alike.
  if (!(cost <= room) || cost >= 9.0e18) return false;
  used += std::uint64_t(cost);
  return true;
}

namespace paint_cost {

double clipped_area(double left, double top, double right, double bottom, std::uint32_t width,
                    std::uint32_t height) {
  const double w = std::min(right, double(width)) - std::max(left, 0.0);
  const double h = std::min(bottom, double(height)) - std::max(top, 0.0);
  // Both sides are tested because two negative ones would multiply to a positive area.
  if (!(w > 0) || !(h > 0)) return 0;
  return w * h;
}

double draw_cost(const DrawBox& box, double covered_pixels, double cells, double pixel_factor,
                 std::uint32_t /*width*/, std::uint32_t height) {
  const double rows = std::max(0.0, std::min(box.bottom, double(height)) - std::max(box.top, 0.0));
  return kPerDraw + kPerCell * cells + kPerRow * rows + pixel_factor * covered_pixels;
}

}  // namespace paint_cost
}  // namespace qo::raster
