/*
 * Builds, moves and destroys a document's rendering state. The special members are defined here
 * because the header only forward-declares the held types, and unique_ptr needs them complete to
 * delete them. A moved-from object is left with null pointers.
 */
#include "edit/rendering_resources.h"

#include "edit/render_locks.h"
#include "raster/image/decoded_image_cache.h"
#include "raster/image/image_registry.h"
#include "raster/text/font_registry.h"
#include "raster/text/glyph_cache.h"

namespace qo::edit {

RenderingResources::RenderingResources()
    : fonts(std::make_unique<raster::FontRegistry>()),
      images(std::make_unique<raster::ImageRegistry>()),
      glyph_cache(std::make_unique<raster::GlyphCache>()),
      image_cache(std::make_unique<raster::DecodedImageCache>()),
      locks(std::make_unique<RenderLocks>()) {}
RenderingResources::RenderingResources(RenderingResources&&) noexcept = default;
RenderingResources& RenderingResources::operator=(RenderingResources&&) noexcept = default;
RenderingResources::~RenderingResources() = default;

}  // namespace qo::edit
