#include "edit/rendering_resources.h"

#include "text/font_store.h"

namespace qo::edit {

RenderingResources::RenderingResources() = default;
RenderingResources::RenderingResources(RenderingResources&&) noexcept = default;
RenderingResources& RenderingResources::operator=(RenderingResources&&) noexcept = default;
RenderingResources::~RenderingResources() = default;

}  // namespace qo::edit
