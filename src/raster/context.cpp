/*
 * Charges a page's byte work and painting work against its budget, turning a charge over the limit
 * into an error that names that limit.
 */
#include "raster/context.h"

#include "raster/image/decoded_image_cache.h"


namespace qo::raster {

// Defaulted here, where the cache header is included, because the unique_ptr member needs
// DecodedImageCache complete to be destroyed.
RasterContext::RasterContext() = default;
RasterContext::~RasterContext() = default;
RasterContext::RasterContext(RasterContext&&) noexcept = default;
RasterContext& RasterContext::operator=(RasterContext&&) noexcept = default;

std::string work_budget_message(const RenderBudget& budget) {
  return fill_message("page exceeds its {} byte render work budget", {std::to_string(budget.work_limit)});
}

std::string paint_budget_message(const RenderBudget& budget) {
  return fill_message("page is too costly to paint: it needs more than {} pixels of painting work",
                      {std::to_string(budget.paint.limit)});
}

RasterResult charge_paint(RenderBudget& budget, double pixels) {
  if (!budget.paint.charge(pixels)) return std::unexpected(paint_budget_message(budget));
  return {};
}

RasterResult charge_work(RenderBudget& budget, std::uint64_t units) {
  // Saturation keeps a huge charge from wrapping round to a small sum that would pass the limit.
  const std::uint64_t next = saturating_add(budget.work_used, units);
  if (next > budget.work_limit) return std::unexpected(work_budget_message(budget));
  budget.work_used = next;
  return {};
}

}  // namespace qo::raster
