/*
 * Turns one page of a display list into a rendered page. Its rounded-up size is held against the
 * side and area caps first, so an oversized page is turned away without waiting for another
 * render. Painting then runs with all three locks held, on borrowed pointers to the document's
 * fonts, images and caches. A bad page index and a painter's failure both come back as
 * RenderFailed.
 */
#include "edit/render_display_page.h"

#include <cmath>
#include <mutex>

#include "edit/render_locks.h"
#include "raster/context.h"

namespace qo::edit {
namespace {

std::uint32_t capped_side(double value) {
  const double pixels = std::ceil(value);
  return pixels >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(pixels);
}

bool usable_side(double value) { return std::isfinite(value) && value > 0; }

EngineError render_failed(std::string message) { return EngineError{engine_error::RenderFailed{std::move(message)}}; }

}  // namespace

std::optional<EngineError> pixmap_cap_excess(const display::DisplayPage& page) {
  const double width = page.width.as_f64();
  const double height = page.height.as_f64();
  if (!usable_side(width) || !usable_side(height)) return std::nullopt;
  const std::uint32_t w = capped_side(width);
  const std::uint32_t h = capped_side(height);
  if (w > kMaxPixmapDim || h > kMaxPixmapDim) {
    return EngineError{engine_error::PixmapSideCap{w, h, kMaxPixmapDim}};
  }
  // Sides within their own cap can still fail here: 8192 by 4096 is 33554432 pixels, while 4096 by
  // 4096 is exactly the limit and passes.
  if (std::uint64_t{w} * h > kMaxPixmapPixels) {
    return EngineError{engine_error::PixmapAreaCap{kMaxPixmapPixels, w, h}};
  }
  return std::nullopt;
}

std::expected<raster::RenderedPage, EngineError> render_display_page(RenderingResources& resources,
                                                                     const display::DisplayList& list,
                                                                     std::uint64_t page_index) {
  const bool present = page_index < list.pages.size();
  if (present) {
    if (auto excess = pixmap_cap_excess(list.pages[page_index])) return std::unexpected(std::move(*excess));
  }
  // Taken in this order by every render and released in reverse.
  const std::lock_guard font_lock(resources.locks->font);
  const std::lock_guard glyph_lock(resources.locks->glyph);
  const std::lock_guard image_cache_lock(resources.locks->image_cache);
  if (!present) return std::unexpected(render_failed("page ordinal " + std::to_string(page_index) + " is out of range"));
  const raster::RenderResources render{resources.images.get(), resources.image_cache.get(), resources.fonts.get(),
                                       resources.glyph_cache.get()};
  auto rendered = raster::render_page(list.pages[page_index], render);
  if (!rendered) return std::unexpected(render_failed(std::move(rendered.error())));
  return std::move(*rendered);
}

}  // namespace qo::edit
