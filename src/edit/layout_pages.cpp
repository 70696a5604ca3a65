#include "edit/layout_pages.h"

#include "layout/display_list/builder/build_display_list.h"
#include "layout/display_list/builder/resident_display_input.h"
#include "layout/paginator/layout_document.h"

namespace qo::edit {

std::expected<LaidOutPages, EngineError> layout_pages(layout::Input& input, const text::FontStore& fonts) {
  auto result = layout::layout_document(input.measured, input.options);
  if (!result) {
    const auto kind = result.error().kind == layout::LayoutFailure::Kind::Invalid ? LayoutInputKind::Invalid
                                                                                  : LayoutInputKind::Unsupported;
    return std::unexpected(EngineError{engine_error::LayoutInput{kind, std::move(result.error().message)}});
  }
  // This call never passes display extras of its own.
  auto build_input = display_builder::encodeResidentDisplayInput(input, *result, "{}");
  if (!build_input) return std::unexpected(EngineError{engine_error::LayoutFailed{std::move(build_input.error())}});
  auto display = display_builder::buildDisplayList(*build_input, fonts);
  if (!display) return std::unexpected(EngineError{engine_error::LayoutFailed{display.error().message()}});
  return LaidOutPages{std::move(*result), std::move(*display)};
}

}  // namespace qo::edit
