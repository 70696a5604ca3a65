/*
 * Turns a measured layout input into pages, a display list and the JSON text of both. Pagination
 * runs first, its result is written out as text, and then input and result are moved into the
 * display build, whose list is written out in turn. The first stage to fail ends the run, and its
 * error is returned in place of partial pages.
 */
#include "edit/layout_pages.h"

#include <string>
#include <utility>

#include "layout/contract/layout_result_json.h"
#include "layout/display_list/builder/build_display_list.h"
#include "layout/display_list/builder/resident_display_input.h"
#include "layout/display_list/display_list_json.h"
#include "layout/paginator/layout_document.h"

namespace qo::edit {
namespace {

// The display list of a pagination; the build input lives only for this call.
std::expected<display::DisplayList, EngineError> build_display(layout::Input input, layout::LayoutResult result,
                                                              const text::FontStore& fonts) {
  // This call never passes display extras of its own.
  auto build_input = display_builder::encodeResidentDisplayInput(std::move(input), std::move(result), "{}");
  if (!build_input) return std::unexpected(EngineError{engine_error::LayoutFailed{build_input.error().message()}});
  auto display = display_builder::buildDisplayList(*build_input, fonts);
  if (!display) return std::unexpected(EngineError{engine_error::LayoutFailed{display.error().message()}});
  return std::move(*display);
}

}  // namespace

std::expected<void, EngineError> check_layout_input_size(std::uint64_t bytes) {
  // An input of exactly the limit is accepted.
  if (bytes <= layout::kMaxInputBytes) return {};
  return std::unexpected(EngineError{engine_error::LayoutInput{
      LayoutInputKind::Invalid, "layout input exceeds " + std::to_string(layout::kMaxInputBytes) + " bytes"}});
}

std::expected<LaidOutPages, EngineError> layout_pages(layout::Input input, const text::FontStore& fonts) {
  auto result = layout::layout_document(input.measured, input.options);
  if (!result) {
    // Failures of any kind but Invalid are reported as Unsupported.
    const auto kind = result.error().kind == layout::LayoutFailure::Kind::Invalid ? LayoutInputKind::Invalid
                                                                                  : LayoutInputKind::Unsupported;
    return std::unexpected(EngineError{engine_error::LayoutInput{kind, std::move(result.error().message)}});
  }
  LaidOutPages laid_out;
  // The page count and the JSON text have to be taken before the result is moved into the display
  // build.
  laid_out.pages = result->pages.size();
  // Written now, so the result's records can go while the build input is made.
  laid_out.layout_json = layout::layout_result_text(*result);
  // Input and result are given up here, so nothing below may read them.
  auto display = build_display(std::move(input), std::move(*result), fonts);
  if (!display) return std::unexpected(std::move(display.error()));
  // The text is written from the local list before that list is moved into the return value.
  laid_out.display_json = display::write_display_list(*display);
  laid_out.display = std::move(*display);
  return laid_out;
}

}  // namespace qo::edit
