#include "edit/rendering_resources.h"

#include "edit/render_locks.h"
#include "raster/image/decoded_image_cache.h"
#include "raster/image/image_registry.h"
#include "text/font_store.h"

namespace qo::edit {

// The font store is made by open; the registries, cache and locks with every document.
RenderingResources::RenderingResources()
    : images(std::make_unique<raster::ImageRegistry>()),
      image_cache(std::make_unique<raster::DecodedImageCache>()),
      locks(std::make_unique<RenderLocks>()) {}
RenderingResources::RenderingResources(RenderingResources&&) noexcept = default;
RenderingResources& RenderingResources::operator=(RenderingResources&&) noexcept = default;
RenderingResources::~RenderingResources() = default;

}  // namespace qo::edit
