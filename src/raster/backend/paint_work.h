#pragma once
// What one draw costs in covered pixels, the unit of a page's painting work. The weights say
// how many plain anti-aliased fill pixels each other kind of work takes the time of; they were
// measured on the rendering benchmarks (bench/paint_work_bench.cpp).
#include <cstdint>

namespace qo::raster::paint_cost {

// The unit is about the time of one pixel of an opaque solid fill written whole, 1 to 1.5 ns on
// the machine the weights were measured on. Setting up one fill, stroke or picture (flattening,
// the rasterizer's cell blocks, the sweep; for a glyph also its shaping) costs this many:
inline constexpr double kPerDraw = 4000;
// Each edge cell of the rasterizer (an outline makes about two per pixel of its length).
inline constexpr double kPerCell = 8;
// Each row the draw sweeps.
inline constexpr double kPerRow = 30;
// A covered pixel of a solid colour: edges, glyphs and translucent colours are blended pixel
// by pixel.
inline constexpr double kSolidFactor = 5;
// A covered pixel of a gradient, or of any paint through a coverage mask.
inline constexpr double kShadedFactor = 6;
// A target pixel of a picture: bicubic sampling of sixteen source pixels.
inline constexpr double kPictureFactor = 100;
// A pixel of a clip surface, cleared and composited for every clipped primitive.
inline constexpr double kClipSurfaceFactor = 3;
// A pixel of the page-size band mask made, filled and multiplied for every text with a paint clip.
inline constexpr double kBandMaskFactor = 0.5;

// The painting allowance of every page, whatever its size: with the weights above no kind of
// work costs more than about 1.9 ns a unit here, so a page that passes it would paint for more
// than about 3 seconds on one core, and none paints for more than about 4.
inline constexpr std::uint64_t kPageAllowance = 2'000'000'000;

// What one draw costs: the fixed part, its cells, and the rows and pixels of its box clipped
// to the target, the pixels weighted by `pixel_factor`.
struct DrawBox {
  double left, top, right, bottom;
};
double draw_cost(const DrawBox& box, double covered_pixels, double cells, double pixel_factor, std::uint32_t width,
                 std::uint32_t height);

// The area of the box (left, top, right, bottom) inside the target of `width` × `height`.
double clipped_area(double left, double top, double right, double bottom, std::uint32_t width,
                    std::uint32_t height);

}  // namespace qo::raster::paint_cost
