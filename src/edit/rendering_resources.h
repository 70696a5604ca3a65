#pragma once
// What a document keeps for rendering, all created empty with the document: its registered
// fonts (a font store numbered from the process-wide store counter, with the font chains), the
// images registered for it, the glyphs and decoded pictures renders keep, and the locks renders
// take.
#include <memory>

namespace qo::raster {
class FontRegistry;
class ImageRegistry;
class DecodedImageCache;
class GlyphCache;
}  // namespace qo::raster

namespace qo::edit {

struct RenderLocks;

struct RenderingResources {
  RenderingResources();
  RenderingResources(RenderingResources&&) noexcept;
  RenderingResources& operator=(RenderingResources&&) noexcept;
  ~RenderingResources();

  // Held by pointer, so they stay where they are while the document moves. The registries change
  // only while the document is held exclusively; renders read the chains and images without a
  // lock and the store's faces under the font lock.
  std::unique_ptr<raster::FontRegistry> fonts;
  std::unique_ptr<raster::ImageRegistry> images;
  std::unique_ptr<raster::GlyphCache> glyph_cache;         // behind the glyph lock
  std::unique_ptr<raster::DecodedImageCache> image_cache;  // behind the image-cache lock
  std::unique_ptr<RenderLocks> locks;
};

}  // namespace qo::edit
