#pragma once
// Page-size crop masks of one page, most recent first, within a byte limit.
#include <cstdint>
#include <memory>
#include <vector>

#include "raster/backend/canvas.h"

namespace qo::raster {

struct CropMaskEntry {
  float rect[4];  // x, y, w, h
  Transform transform;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::shared_ptr<const Mask> mask;
};

struct CropMaskCache {
  static constexpr std::size_t max_entries = 16;
  std::vector<CropMaskEntry> entries;
  std::uint64_t bytes = 0;
  std::uint64_t byte_limit = 0;  // the page loop sets 8 bytes per page pixel
};

}  // namespace qo::raster
