#pragma once
// The render options of a build: the page borders drawn on every page they apply to.
#include <optional>

#include "common/json/fwd.h"
#include "layout/build_input/page_borders_in.h"

namespace qo::display_builder {

struct RenderOptionsIn {
  std::optional<build_input::PageBordersIn> page_borders;
};

// An object's `pageBorders`, or an array's single element. Options that cannot be read (any
// other kind, a longer array, a bad page border) give no page borders: the build goes on.
RenderOptionsIn readRenderOptions(const json::Value& options);

}  // namespace qo::display_builder
