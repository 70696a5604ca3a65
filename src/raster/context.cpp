#include "raster/context.h"


namespace qo::raster {

std::string work_budget_message(const RenderBudget& budget) {
  return fill_message("page exceeds its {} byte render work budget", {std::to_string(budget.work_limit)});
}

RasterResult charge_work(RenderBudget& budget, std::uint64_t units) {
  const std::uint64_t next = saturating_add(budget.work_used, units);
  if (next > budget.work_limit) return std::unexpected(work_budget_message(budget));
  budget.work_used = next;
  return {};
}

}  // namespace qo::raster
