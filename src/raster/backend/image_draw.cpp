// Pictures and transformed mask polygons through the vector rasterizer's image spans.
#include <agg_alpha_mask_u8.h>
#include <agg_pixfmt_gray.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_trans_affine.h>

#include <algorithm>
#include <cmath>

#include "raster/backend/canvas.h"
#include "raster/backend/paint_work.h"

namespace qo::raster {
namespace {

using ImageRasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;
using ImagePixels = agg::pixfmt_rgba32_pre;

// Weight of a pixel at distance x from the sample point: 1 at 0, and 0 at 1 and beyond 2. Halfway
// between two pixels the four weights are -0.0625, 0.5625, 0.5625 and -0.0625, which sum to 1. The
// negative ones can push a sum outside the range of its inputs, hence the clamping in sample.
double catmull_rom_weight(double x) {
  x = std::fabs(x);
  if (x < 1) return 0.5 * (2 + x * x * (-5 + x * 3));
  if (x < 2) return 0.5 * (4 + x * (-8 + x * (5 - x)));
  return 0;
}

// Catmull-Rom bicubic samples of a premultiplied picture at the source point of each target
// pixel centre, edges repeated, rounded and clamped to the premultiplied range. Integer source
// positions weigh one pixel alone, so an untransformed picture keeps its pixels.
class CatmullRomSpan {
 public:
  CatmullRomSpan(const Pixmap& source, const agg::trans_affine& to_source, agg::int8u alpha)
      : source_(source), to_source_(to_source), alpha_(alpha) {}
  // AGG's scanline renderer calls this on its span generator before the sweep; there is nothing to
  // set up.
  void prepare() {}
  void generate(agg::rgba8* span, int x, int y, unsigned length) {
    for (unsigned i = 0; i < length; ++i) span[i] = sample(double(x) + i + 0.5, double(y) + 0.5);
  }

 private:
  struct Taps {
    std::uint32_t index[4];
    double weight[4];
  };

  // Picks the four neighbours along one axis and their weights. With size 4 and position 2.5, base
  // is 2 and the indices are 1, 2, 3 and 4, the last pulled back to 3. A size of 0 would wrap in
  // size - 1, so draw_image returns early for empty pictures.
  static Taps taps(double position, std::uint32_t size) {
    // Two pixels past either end all four taps already fall on the edge pixel, so clamping changes
    // no result and keeps the later integer conversion in range.
    const double clamped = std::clamp(position, -2.0, double(size) + 2.0);
    const double base = std::floor(clamped);
    const double t = clamped - base;
    Taps out;
    for (int k = 0; k < 4; ++k) {
      const double index = std::clamp(base - 1 + k, 0.0, double(size - 1));
      out.index[k] = std::uint32_t(index);
      out.weight[k] = catmull_rom_weight(t - (k - 1));
    }
    return out;
  }

  agg::rgba8 sample(double px, double py) const {
    to_source_.transform(&px, &py);
    // Pixel centres sit at half coordinates, so 0.5 comes off to get an index: under the identity,
    // target pixel 7 is sampled at 7.5, giving position 7 and a single non-zero weight.
    const Taps tx = taps(px - 0.5, source_.width), ty = taps(py - 0.5, source_.height);
    double sum[4] = {0, 0, 0, 0};
    for (int j = 0; j < 4; ++j) {
      if (ty.weight[j] == 0) continue;
      for (int i = 0; i < 4; ++i) {
        const double w = tx.weight[i] * ty.weight[j];
        if (w == 0) continue;
        const std::uint8_t* p = source_.pixel(tx.index[i], ty.index[j]);
        for (int c = 0; c < 4; ++c) sum[c] += w * p[c];
      }
    }
    // Alpha is settled first because it is the ceiling for the colours: sums of 130.2 for red and
    // 120.4 for alpha both end as 120.
    const double alpha = std::clamp(std::floor(sum[3] + 0.5), 0.0, 255.0);
    agg::int8u out[4];
    for (int c = 0; c < 3; ++c) out[c] = agg::int8u(std::clamp(std::floor(sum[c] + 0.5), 0.0, alpha));
    out[3] = agg::int8u(alpha);
    agg::rgba8 color(out[0], out[1], out[2], out[3]);
    // The colours are premultiplied, so opacity has to scale them along with alpha.
    if (alpha_ != 255) {
      color.r = agg::rgba8::multiply(color.r, alpha_);
      color.g = agg::rgba8::multiply(color.g, alpha_);
      color.b = agg::rgba8::multiply(color.b, alpha_);
      color.a = agg::rgba8::multiply(color.a, alpha_);
    }
    return color;
  }

  // Held by reference, so the picture must outlive the span.
  const Pixmap& source_;
  agg::trans_affine to_source_;
  agg::int8u alpha_;
};

void add_mapped_polygon(ImageRasterizer& ras, const std::vector<Point>& corners, const Transform& t) {
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const double x = double(t.sx) * corners[i].x + double(t.kx) * corners[i].y + t.tx;
    const double y = double(t.ky) * corners[i].x + double(t.sy) * corners[i].y + t.ty;
    if (i == 0) {
      ras.move_to_d(x, y);
    } else {
      ras.line_to_d(x, y);
    }
  }
  ras.close_polygon();
}

// The picture's box on the target, with a pixel of fringe around it.
paint_cost::DrawBox picture_box(const Pixmap& source, const Transform& t) {
  // The box starts inside out so that the first corner sets every side. All four corners are tried
  // because a rotation or flip can make any of them the extreme one.
  double l = INFINITY, top = INFINITY, r = -INFINITY, b = -INFINITY;
  for (const Point corner : {Point{0, 0}, Point{float(source.width), 0}, Point{float(source.width), float(source.height)},
                             Point{0, float(source.height)}}) {
    const double x = double(t.sx) * corner.x + double(t.kx) * corner.y + t.tx;
    const double y = double(t.ky) * corner.x + double(t.sy) * corner.y + t.ty;
    l = std::min(l, x), r = std::max(r, x), top = std::min(top, y), b = std::max(b, y);
  }
  return {std::floor(l) - 1, std::floor(top) - 1, std::ceil(r) + 1, std::ceil(b) + 1};
}

}  // namespace

// Blends full coverage through the polygon's anti-aliased edges, so earlier polygons in the mask
// survive. Fewer than three corners enclose no area and leave it untouched.
void fill_mask_polygon(Mask& mask, const std::vector<Point>& corners, const Transform& transform) {
  if (corners.size() < 3 || !transform.is_finite()) return;
  ImageRasterizer ras;
  ras.clip_box(0, 0, mask.width, mask.height);
  add_mapped_polygon(ras, corners, transform);
  agg::rendering_buffer buffer(mask.data.data(), mask.width, mask.height, int(mask.width));
  agg::pixfmt_gray8 pixels(buffer);
  agg::renderer_base<agg::pixfmt_gray8> base(pixels);
  agg::scanline_u8 sl;
  agg::render_scanlines_aa_solid(ras, sl, base, agg::gray8(255, 255));
}

DrawStatus draw_image(Pixmap& target, const Pixmap& source, const Transform& transform, float opacity,
                      const Mask* mask, PaintWork& work) {
  const agg::int8u alpha = color_channel_to_u8(opacity);
  // A draw that would show nothing reports Drawn and is not charged.
  if (alpha == 0 || !transform.is_invertible() || source.width == 0 || source.height == 0) return DrawStatus::Drawn;
  const paint_cost::DrawBox box = picture_box(source, transform);
  const double covered = paint_cost::clipped_area(box.left, box.top, box.right, box.bottom, target.width, target.height);
  // A 100 × 100 picture at (50, 50), wholly inside the target, has a box of 102 × 102: 4000 + 102
  // rows × 30 + 10404 pixels × 100 = 1,047,460 units.
  if (!work.charge(paint_cost::draw_cost(box, covered, 0, paint_cost::kPictureFactor, target.width, target.height))) {
    return DrawStatus::TooCostly;
  }
  ImageRasterizer ras;
  ras.clip_box(0, 0, target.width, target.height);
  const float w = float(source.width), h = float(source.height);
  add_mapped_polygon(ras, {{0, 0}, {w, 0}, {w, h}, {0, h}}, transform);

  agg::trans_affine to_source(transform.sx, transform.ky, transform.kx, transform.sy, transform.tx, transform.ty);
  // Sampling runs from target to source, hence the inverse. It exists because is_invertible was
  // checked above.
  to_source.invert();
  CatmullRomSpan span(source, to_source, alpha);
  agg::span_allocator<agg::rgba8> allocator;

  agg::rendering_buffer buffer(target.data.data(), target.width, target.height, int(target.width) * 4);
  ImagePixels pixels(buffer);
  agg::renderer_base<ImagePixels> base(pixels);
  if (mask) {
    // The rendering buffer takes a mutable pointer, but the mask is only read here.
    agg::rendering_buffer mask_buffer(const_cast<std::uint8_t*>(mask->data.data()), mask->width, mask->height,
                                      int(mask->width));
    agg::alpha_mask_gray8 coverage(mask_buffer);
    // This scanline multiplies each span's coverage by the mask at the same target coordinates
    // before blending.
    agg::scanline_u8_am<agg::alpha_mask_gray8> sl(coverage);
    agg::render_scanlines_aa(ras, sl, base, allocator, span);
  } else {
    agg::scanline_u8 sl;
    agg::render_scanlines_aa(ras, sl, base, allocator, span);
  }
  return DrawStatus::Drawn;
}

}  // namespace qo::raster
