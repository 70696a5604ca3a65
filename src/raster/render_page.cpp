/*
 * Builds one page from back to front on a single pixmap and encodes it. Later drawing covers
 * earlier drawing, so the order of calls in render_page and paint_page is the stacking order of
 * the page. One RasterContext, made afresh for each page, carries the work and paint budgets, the
 * crop mask cache and the count of skipped images through the calls. The first error ends the page
 * and no partial picture is returned.
 */
#include "raster/render_page.h"

#include "raster/backend/paint_work.h"
#include "raster/color.h"
#include "raster/painters.h"
#include "raster/png.h"

namespace qo::raster {
namespace {

// Stops at the first failure, leaving on the pixmap what was drawn before it.
RasterResult draw_list(RasterContext& context, Pixmap& pixmap, const std::vector<display::Primitive>& primitives,
                       const RenderResources& resources, const ImageScope& scope) {
  for (const display::Primitive& primitive : primitives) {
    if (auto r = draw_primitive(context, pixmap, primitive, resources, scope); !r) return r;
  }
  return {};
}

// Run once for each value of `back`. A border whose order is not Back belongs to the front pass,
// so each border is drawn in exactly one of the two.
RasterResult draw_borders(const display::DisplayPage& page, Pixmap& pixmap, RenderBudget& budget, bool back) {
  for (const display::PageBorderPrimitive& border : page.page_borders) {
    if ((border.z_order == display::PageBorderZOrder::Back) != back) continue;
    if (auto r = draw_page_border(pixmap, border, budget); !r) return r;
  }
  return {};
}

RasterResult paint_page(const display::DisplayPage& page, Pixmap& pixmap, RasterContext& context,
                        const RenderResources& resources) {
  if (auto r = draw_borders(page, pixmap, context.budget, true); !r) return r;
  if (auto r = draw_list(context, pixmap, page.primitives, resources, ImageScope{}); !r) return r;
  for (const display::NoteRegion& area : page.note_areas) {
    // The scope tells the painters which part of the page a picture belongs to; here the flag
    // separates endnotes from other notes.
    const ImageScope scope{ImageScope::Kind::NoteArea, {}, area.kind == "endnote"};
    if (auto r = draw_list(context, pixmap, area.separator_primitives, resources, scope); !r) return r;
    if (auto r = draw_list(context, pixmap, area.primitives, resources, scope); !r) return r;
  }
  for (const auto* region : {&page.header, &page.footer}) {
    // A page may lack a header or a footer.
    if (!*region) continue;
    const ImageScope scope{ImageScope::Kind::HeaderFooter, (*region)->r_id, false};
    if (auto r = draw_list(context, pixmap, (*region)->primitives, resources, scope); !r) return r;
  }
  return draw_borders(page, pixmap, context.budget, false);
}

}  // namespace

// A page of 1000 by 1000 comes to 32000000 and gets the floor of 33554432; 2000 by 1000 gets
// 64000000. Saturation keeps a huge page from wrapping round to a small limit.
std::uint64_t page_work_limit(std::uint32_t width, std::uint32_t height) {
  return std::max<std::uint64_t>(saturating_mul(32, saturating_mul(width, height)), 33554432);
}

std::uint64_t page_paint_limit() { return paint_cost::kPageAllowance; }

std::expected<RenderedPage, RasterError> render_page(const display::DisplayPage& page, const RenderResources& resources) {
  auto width = page_dimension_to_pixels(page.width, "page width");
  if (!width) return std::unexpected(width.error());
  auto height = page_dimension_to_pixels(page.height, "page height");
  if (!height) return std::unexpected(height.error());
  auto pixmap = Pixmap::create(*width, *height);
  if (!pixmap) return std::unexpected(invalid_pixmap_size());
  // Opaque white goes down first, so a translucent background or primitive blends with white.
  pixmap->fill(RasterColor{1, 1, 1, 1});
  RasterContext context;
  context.budget.work_limit = page_work_limit(*width, *height);
  context.budget.paint.limit = page_paint_limit();
  // Allows the cached crop masks eight bytes for each page pixel.
  context.crop_mask_cache.byte_limit = saturating_mul(8, saturating_mul(*width, *height));

  if (page.background) {
    auto color = parse_css_color(*page.background);
    // A background colour that cannot be parsed fails the whole page; it does not fall back to
    // white.
    if (!color) return std::unexpected(color.error());
    PathBuilder builder;
    builder.move_to({0, 0});
    builder.line_to({float(*width), 0});
    builder.line_to({float(*width), float(*height)});
    builder.line_to({0, float(*height)});
    builder.close();
    const Path path = *std::move(builder).finish();
    // The background fill is charged to the same paint budget as the primitives, so it counts in
    // the reported paint_work.
    if (auto r = drawn(fill_path(*pixmap, path, Paint{*color, std::nullopt}, Transform{}, nullptr, context.budget.paint),
                       context.budget);
        !r) {
      return std::unexpected(r.error());
    }
  }
  if (auto r = paint_page(page, *pixmap, context, resources); !r) return std::unexpected(r.error());
  auto png = encode_png(std::move(*pixmap));
  if (!png) return std::unexpected(png.error());
  return RenderedPage{std::move(*png), context.skipped_images, context.budget.paint.used};
}

}  // namespace qo::raster
