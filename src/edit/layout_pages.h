#pragma once
// A measured envelope paginated and painted: the layout result's JSON text and the display list
// of its pages with its JSON text, built against a font store the caller lends. Reads no
// document and touches no Python object.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>

#include "edit/engine_error.h"
#include "layout/contract/layout_input.h"
#include "layout/display_list/display_list.h"
#include "text/font_store.h"

namespace qo::edit {

struct LaidOutPages {
  std::size_t pages = 0;     // of the layout result
  std::string layout_json;   // the layout result's text
  display::DisplayList display;
  std::string display_json;  // the display list's text
};

// A layout input text of `bytes` bytes is refused (`LayoutInput`) past layout::kMaxInputBytes,
// before anything is read or allocated for it.
std::expected<void, EngineError> check_layout_input_size(std::uint64_t bytes);

// Pagination refusals are `LayoutInput`; bridge and builder failures `LayoutFailed`. The
// envelope is consumed: each stage is freed as soon as the next one holds what it needs, so a
// large layout holds about one form of its content at a time.
std::expected<LaidOutPages, EngineError> layout_pages(layout::Input input, const text::FontStore& fonts);

}  // namespace qo::edit
