#pragma once
// One display-list page rendered with a document's registered fonts and images: the pixel caps
// checked before anything is locked or allocated, then the page painted and encoded under the
// document's three render locks. Touches no Python object.
#include <cstdint>
#include <expected>
#include <optional>

#include "edit/engine_error.h"
#include "edit/rendering_resources.h"
#include "layout/display_list/display_list.h"
#include "raster/render_page.h"

namespace qo::edit {

inline constexpr std::uint32_t kMaxPixmapDim = 16384;
inline constexpr std::uint64_t kMaxPixmapPixels = 16777216;

// The cap a page of usable size would pass: each side rounded up and clamped to the u32 range.
// None when the page is within both caps or its size is not usable (zero, negative or not
// finite; the render reports that itself).
std::optional<EngineError> pixmap_cap_excess(const display::DisplayPage& page);

// Waits for the render locks; the caps are checked before that.
std::expected<raster::RenderedPage, EngineError> render_display_page(RenderingResources& resources,
                                                                     const display::DisplayList& list,
                                                                     std::uint64_t page_index);

}  // namespace qo::edit
