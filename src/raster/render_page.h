#pragma once
// One display page painted and encoded: white page, background, page borders behind, the body,
// note areas, header and footer, page borders in front, then PNG bytes.
#include <cstdint>
#include <expected>
#include <vector>

#include "layout/display_list/display_list.h"
#include "raster/context.h"

namespace qo::raster {

struct RenderedPage {
  std::vector<std::uint8_t> png;
  std::uint64_t skipped_images = 0;
  // Covered pixels of painting the page charged (see PaintWork).
  std::uint64_t paint_work = 0;
};

// Larger of 32 per pixel and 33554432.
std::uint64_t page_work_limit(std::uint32_t width, std::uint32_t height);
// The painting work a page may do, in covered pixels: the same for every page, a few seconds of
// painting on one core.
std::uint64_t page_paint_limit();

std::expected<RenderedPage, RasterError> render_page(const display::DisplayPage& page, const RenderResources& resources);

}  // namespace qo::raster
