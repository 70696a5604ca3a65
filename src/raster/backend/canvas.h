#pragma once
// Drawing targets and operations: premultiplied RGBA8 pixmaps, 8-bit coverage masks, and
// anti-aliased non-zero fills and strokes of paths with a transform, an optional mask and a
// solid or gradient paint. The only interface to the vector rasterizer underneath.
#include <cstdint>
#include <optional>
#include <vector>

#include "raster/backend/geometry.h"

namespace qo::raster {

// Straight-alpha colour, each channel 0 to 1.
struct RasterColor {
  float r = 0, g = 0, b = 0, a = 0;
  bool operator==(const RasterColor&) const = default;
};

// Premultiplied RGBA8 pixels, rows top down.
struct Pixmap {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> data;

  // None for a side of 0 or a row too long to address.
  static std::optional<Pixmap> create(std::uint32_t width, std::uint32_t height);
  void fill(RasterColor color);
  std::uint8_t* pixel(std::uint32_t x, std::uint32_t y) { return &data[(std::size_t(y) * width + x) * 4]; }
  const std::uint8_t* pixel(std::uint32_t x, std::uint32_t y) const {
    return &data[(std::size_t(y) * width + x) * 4];
  }
};

// 8-bit coverage, the same size as the pixmap it clips.
struct Mask {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> data;

  static std::optional<Mask> create(std::uint32_t width, std::uint32_t height);
  void clear() { std::fill(data.begin(), data.end(), std::uint8_t{0}); }
};

struct GradientStop {
  float position = 0;  // 0 to 1
  RasterColor color;
};

enum class GradientKind : std::uint8_t { Linear, Radial };

// Pads beyond its ends. Linear runs from `start` to `end`; radial is centred on `start` with
// `radius`. Points are in the coordinates the path is given in.
struct Gradient {
  GradientKind kind = GradientKind::Linear;
  Point start;
  Point end;
  float radius = 0;
  std::vector<GradientStop> stops;
};

struct Paint {
  RasterColor color;
  std::optional<Gradient> gradient;  // wins over `color`
};

enum class LineCap : std::uint8_t { Butt, Round, Square };
enum class LineJoin : std::uint8_t { Miter, Round, Bevel };

struct Stroke {
  float width = 1;
  float miter_limit = 4;
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  std::vector<float> dash;  // on, off, …; starts "on" at phase 0; empty for a solid stroke
};

// The painting work of a page in covered pixels. Every fill, stroke and picture charges, before
// anything is drawn, the pixels it can touch (its box clipped to the target; a stroke no more
// than its length times its width), the edge cells it makes and a fixed cost per call, weighted
// by how much slower gradients, masks and picture sampling are than a plain fill.
struct PaintWork {
  std::uint64_t used = 0;
  std::uint64_t limit = UINT64_MAX;
  // Adds `pixels` rounded up; false, adding nothing, when the sum would pass the limit.
  bool charge(double pixels);
};

// Cells the rasterizer may hold for one primitive; a fill that would need more is refused
// rather than drawn incompletely. A draw whose work would pass the page's allowance is refused
// before it starts.
enum class DrawStatus : std::uint8_t { Drawn, TooComplex, TooCostly };

DrawStatus fill_path(Pixmap& target, const Path& path, const Paint& paint, const Transform& transform,
                     const Mask* mask, PaintWork& work);
DrawStatus stroke_path(Pixmap& target, const Path& path, const Paint& paint, const Stroke& stroke,
                       const Transform& transform, const Mask* mask, PaintWork& work);
// Anti-aliased coverage 255 inside the rectangle, added to what the mask holds.
void fill_mask_rect(Mask& mask, float left, float top, float width, float height);
// Anti-aliased coverage 255 inside the polygon of `corners` mapped by `transform`, added to
// what the mask holds.
void fill_mask_polygon(Mask& mask, const std::vector<Point>& corners, const Transform& transform);
// Source-over of the premultiplied `source` onto `target`: source pixel (u, v) lands at
// transform(u, v). Catmull-Rom bicubic sampling clamped to the premultiplied range, so a
// picture drawn at scale 1 on whole pixels keeps its pixels exactly; the alpha is scaled by
// `opacity` and the coverage by the mask.
DrawStatus draw_image(Pixmap& target, const Pixmap& source, const Transform& transform, float opacity,
                      const Mask* mask, PaintWork& work);
// Source-over of the whole `source` onto `target` with its top left at (x, y).
void draw_pixmap(Pixmap& target, const Pixmap& source, std::int32_t x, std::int32_t y);

// The straight colour as premultiplied 8-bit channels.
std::uint8_t color_channel_to_u8(float value);

}  // namespace qo::raster
