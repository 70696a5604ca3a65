#pragma once
// Per-page raster state: the work budget, the reusable clip surface and mask, where a
// primitive list comes from, the document's render resources and what text drawers receive.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "raster/backend/canvas.h"
#include "raster/decode/decoded_image.h"
#include "raster/image/crop_mask_cache.h"
#include "raster/numbers.h"
#include "raster/text/css_font.h"
#include "raster/text/glyph_cache.h"

namespace qo::raster {

struct RenderBudget {
  std::uint64_t work_used = 0;
  std::uint64_t work_limit = 0;
  std::uint64_t text_mask_charged = 0;  // high-water mark of page-size text masks
  std::uint64_t clip_charged = 0;       // high-water mark of clip buffers
  std::uint64_t glyphs_painted = 0;
  // Pixels the page's fills, strokes, pictures and clip buffers cover, against the page's allowance.
  PaintWork paint;
};

std::string work_budget_message(const RenderBudget& budget);
// "page is too costly to paint: …", naming the painting allowance.
std::string paint_budget_message(const RenderBudget& budget);
// Adds `pixels` of painting work, or fails with the painting message when it would pass the allowance.
RasterResult charge_paint(RenderBudget& budget, double pixels);
// Adds `units` to `work_used`, or leaves it and fails when the sum passes the limit.
RasterResult charge_work(RenderBudget& budget, std::uint64_t units);

// The body, a header or footer with its part's relationship id, or a note area.
struct ImageScope {
  enum class Kind : std::uint8_t { Body, HeaderFooter, NoteArea };
  Kind kind = Kind::Body;
  std::string relationship_id;  // header and footer only
  bool endnote = false;         // note areas only
};

class ImageRegistry;
class DecodedImageCache;
class FontRegistry;

// The document's registered fonts and images, read while a page renders, and its glyph and
// decoded image caches, which renders fill. Without a cache, a page fills one of its own;
// without fonts, every font chain is missing.
struct RenderResources {
  const ImageRegistry* images = nullptr;
  DecodedImageCache* image_cache = nullptr;
  const FontRegistry* fonts = nullptr;
  GlyphCache* glyph_cache = nullptr;
};

struct RasterContext {
  RasterContext();
  ~RasterContext();
  RasterContext(RasterContext&&) noexcept;
  RasterContext& operator=(RasterContext&&) noexcept;

  // Every image source is resolved once per page: the decoded image, or none.
  std::unordered_map<std::uint64_t, DecodedImage> image_memo;
  DecodeTotals decode_totals;
  CropMaskCache crop_mask_cache;
  // The cache of a page rendered without the document's.
  std::unique_ptr<DecodedImageCache> page_image_cache;
  std::uint64_t skipped_images = 0;
  CssFontCache css_fonts;
  // The glyph cache of a page rendered without the document's.
  GlyphCache page_glyph_cache;
  RenderBudget budget;
  std::optional<Pixmap> clip_surface;
  std::optional<Mask> clip_mask;
  std::int32_t clip_origin_x = 0;
  std::int32_t clip_origin_y = 0;
  std::uint32_t clip_width = 0;
  std::uint32_t clip_height = 0;
  bool clip_rect_valid = false;
  float clip_rect[4] = {0, 0, 0, 0};  // left, top, width, height
};

// What the text and glyph-run drawers receive.
struct TextPaintContext {
  Pixmap& target;
  const FontRegistry& fonts;
  GlyphCache& glyph_cache;
  CssFontCache& css_fonts;
  RenderBudget& budget;
  Transform transform;
  const Mask* mask = nullptr;
  std::uint64_t crop_mask_bytes = 0;
  float opacity = 1;
};

}  // namespace qo::raster
