#pragma once
// What a document keeps for rendering, all created empty when the document opens: its font store
// (numbered from the process-wide store counter) with the font chains, the images registered
// for it, the decoded pictures renders keep, and the locks renders take.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qo::text {
class FontStore;
}
namespace qo::raster {
class ImageRegistry;
class DecodedImageCache;
}  // namespace qo::raster

namespace qo::edit {

// Font chain key to the faces registered under it, earliest first.
using FontChainTable = std::map<std::string, std::vector<std::uint32_t>, std::less<>>;

struct RenderLocks;

struct RenderingResources {
  RenderingResources();
  RenderingResources(RenderingResources&&) noexcept;
  RenderingResources& operator=(RenderingResources&&) noexcept;
  ~RenderingResources();

  // Held by pointer: a store stays where it is while the document moves.
  std::unique_ptr<text::FontStore> font_store;
  // Changed only while the document is held exclusively, read by renders without a lock.
  FontChainTable font_chains;
  std::unique_ptr<raster::ImageRegistry> images;
  // Behind the image-cache lock.
  std::unique_ptr<raster::DecodedImageCache> image_cache;
  std::unique_ptr<RenderLocks> locks;
};

}  // namespace qo::edit
