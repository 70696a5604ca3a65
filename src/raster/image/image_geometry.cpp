/*
 * Works out where a picture sits and which target pixels its crop leaves visible. image_box merges
 * frame and primitive numbers, image_transform turns that box into a flip and rotation, and
 * crop_clip_mask takes both to look up or render a coverage mask. The caller's CropMaskCache keeps
 * entries in order of use and its byte count must match them, while the budget is charged before a
 * mask is rendered.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "raster/image/image_painting.h"

namespace qo::raster {
namespace {

// x + w and y + h finite, not below x and y, and extents below the largest float.
bool image_box_is_rectangle(const ImageBox& box) {
  const float right = box.x + box.w, bottom = box.y + box.h;
  if (!std::isfinite(right) || !std::isfinite(bottom) || right < box.x || bottom < box.y) return false;
  // The extent is taken in double and must stay below the limit: x 0 with w equal to the largest
  // float has a finite right edge but is still rejected.
  constexpr double largest = 3.4028234663852886e38;
  return double(right) - box.x < largest && double(bottom) - box.y < largest;
}

// Bitwise comparison treats 0.0 and -0.0 as different, which costs a second render but never
// returns a mask made for other geometry.
bool same_bits(const CropMaskEntry& entry, std::uint32_t width, std::uint32_t height, const float (&rect)[4],
               const Transform& transform) {
  return entry.width == width && entry.height == height && std::memcmp(entry.rect, rect, sizeof rect) == 0 &&
         std::memcmp(&entry.transform, &transform, sizeof transform) == 0;
}

}  // namespace

std::expected<ImageBox, RasterError> image_box(const display::ImagePrimitive& image) {
  const auto& frame = image.metadata->content_frame;
  const display::DisplayNumber* fields[4] = {&image.x, &image.y, &image.w, &image.h};
  if (frame) {
    const std::optional<display::DisplayNumber>* framed[4] = {&frame->x, &frame->y, &frame->w, &frame->h};
    for (int i = 0; i < 4; ++i) {
      if (*framed[i]) fields[i] = &**framed[i];
    }
  }
  // Converted after the choice, so an out-of-range primitive number is no error when the frame
  // replaces it.
  float values[4];
  for (int i = 0; i < 4; ++i) {
    auto value = to_raster_coordinate(*fields[i]);
    if (!value) return std::unexpected(value.error());
    values[i] = *value;
  }
  return ImageBox{values[0], values[1], std::fmax(values[2], 0.0f), std::fmax(values[3], 0.0f)};
}

std::expected<Transform, RasterError> image_transform(const display::ImagePrimitive& image, const ImageBox& box) {
  const Point center{box.x + box.w / 2, box.y + box.h / 2};
  Transform rotation;
  if (image.rotation_deg) {
    auto degrees = to_raster_coordinate(*image.rotation_deg);
    if (!degrees) return std::unexpected(degrees.error());
    rotation = Transform::rotate_about(*degrees, center.x, center.y);
  }
  const bool flip_h = image.metadata->flip_h.value_or(false), flip_v = image.metadata->flip_v.value_or(false);
  Transform flip;
  if (flip_h || flip_v) flip = flip_about_center(flip_h ? -1.0f : 1.0f, flip_v ? -1.0f : 1.0f, center);
  return concat(rotation, flip);
}

std::expected<Mask, RasterError> render_crop_mask(std::uint32_t width, std::uint32_t height, const ImageBox& box,
                                                  const Transform& transform, const Mask* incoming) {
  auto mask = Mask::create(width, height);
  if (!mask) return std::unexpected(invalid_clip_mask_size());
  if (!image_box_is_rectangle(box)) return std::unexpected("invalid image crop rectangle");
  const float right = box.x + box.w, bottom = box.y + box.h;
  fill_mask_polygon(*mask, {{box.x, box.y}, {right, box.y}, {right, bottom}, {box.x, bottom}}, transform);
  if (incoming) {
    for (std::size_t i = 0; i < mask->data.size() && i < incoming->data.size(); ++i) {
      // Divides by 255 with rounding: 128 and 128 give (16384 + 127) / 255 = 64, and a 255 on
      // either side leaves the other value unchanged.
      mask->data[i] = std::uint8_t((unsigned(mask->data[i]) * incoming->data[i] + 127) / 255);
    }
  }
  return *std::move(mask);
}

std::expected<std::shared_ptr<const Mask>, RasterError> crop_clip_mask(std::uint32_t width, std::uint32_t height,
                                                                       const ImageBox& box, const Transform& transform,
                                                                       const Mask* incoming, CropMaskCache& cache,
                                                                       RenderBudget& budget) {
  const std::uint64_t mask_bytes = saturating_mul(width, height);
  const float rect[4] = {box.x, box.y, box.w, box.h};
  // An incoming mask is not part of the entry's key, so such a request neither reads nor fills the
  // cache.
  if (!incoming) {
    for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
      if (!same_bits(*it, width, height, rect, transform)) continue;
      std::rotate(cache.entries.begin(), it, it + 1);
      return cache.entries.front().mask;
    }
  }
  // Only growth past the mark already paid is charged. With nothing paid and an empty cache, a
  // 1000 by 1000 mask charges 1000000; a second one beside the first raises the mark to 2000000
  // and charges another 1000000.
  const std::uint64_t high_water = saturating_add(mask_bytes, cache.bytes);
  if (high_water > budget.text_mask_charged) {
    if (auto r = charge_work(budget, high_water - budget.text_mask_charged); !r) return std::unexpected(r.error());
    budget.text_mask_charged = high_water;
  }
  auto mask = render_crop_mask(width, height, box, transform, incoming);
  if (!mask) return std::unexpected(mask.error());
  auto shared = std::make_shared<const Mask>(*std::move(mask));
  if (incoming) return shared;
  if (mask_bytes <= cache.byte_limit) {
    CropMaskEntry entry{{rect[0], rect[1], rect[2], rect[3]}, transform, width, height, shared};
    cache.entries.insert(cache.entries.begin(), std::move(entry));
    cache.bytes = saturating_add(cache.bytes, mask_bytes);
    // The new entry fits the limit alone and sits in front, so older ones are dropped from the
    // back. Callers still holding a dropped mask keep it alive through their shared_ptr.
    while (!cache.entries.empty() &&
           (cache.entries.size() > CropMaskCache::max_entries || cache.bytes > cache.byte_limit)) {
      const CropMaskEntry& last = cache.entries.back();
      cache.bytes -= saturating_mul(last.width, last.height);
      cache.entries.pop_back();
    }
  }
  return shared;
}

}  // namespace qo::raster
