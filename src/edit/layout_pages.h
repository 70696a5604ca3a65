#pragma once
// A measured envelope paginated and painted: the layout result and the display list of its
// pages, built against a font store the caller lends. Reads no document and touches no Python
// object.
#include <expected>

#include "edit/engine_error.h"
#include "layout/contract/layout_input.h"
#include "layout/contract/layout_result.h"
#include "layout/display_list/display_list.h"
#include "text/font_store.h"

namespace qo::edit {

struct LaidOutPages {
  layout::LayoutResult result;
  display::DisplayList display;
};

// Pagination refusals are `LayoutInput`; bridge and builder failures `LayoutFailed`. The
// envelope's blocks take the paginator's in-place spacing changes.
std::expected<LaidOutPages, EngineError> layout_pages(layout::Input& input, const text::FontStore& fonts);

}  // namespace qo::edit
