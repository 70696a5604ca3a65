#pragma once
// The pieces of image painting: the box and its transform, the crop mask, the border and the
// tracked-change outline.
#include <expected>
#include <memory>
#include <optional>

#include "common/json/value.h"
#include "layout/display_list/image_primitives.h"
#include "raster/context.h"

namespace qo::raster {

struct ImageBox {
  float x = 0, y = 0, w = 0, h = 0;
};

// The content frame's numbers over the primitive's, field by field, widths and heights at
// least 0.
std::expected<ImageBox, RasterError> image_box(const display::ImagePrimitive& image);
// Flip first, then rotation, both about the box centre.
std::expected<Transform, RasterError> image_transform(const display::ImagePrimitive& image, const ImageBox& box);

// The box, mapped by `transform`, as a target-size mask; cached per page unless an incoming
// mask is multiplied in.
std::expected<std::shared_ptr<const Mask>, RasterError> crop_clip_mask(std::uint32_t width, std::uint32_t height,
                                                                       const ImageBox& box, const Transform& transform,
                                                                       const Mask* incoming, CropMaskCache& cache,
                                                                       RenderBudget& budget);
std::expected<Mask, RasterError> render_crop_mask(std::uint32_t width, std::uint32_t height, const ImageBox& box,
                                                  const Transform& transform, const Mask* incoming);

struct ImageOverlayTarget {
  Pixmap& pixmap;
  const Transform& transform;
  const Mask* mask;
  float opacity;
  RenderBudget& budget;
};

RasterResult draw_image_border(const ImageOverlayTarget& target, const std::optional<json::Value>& border,
                               const ImageBox& box);
RasterResult draw_revision_overlay(const ImageOverlayTarget& target, const std::optional<display::Revision>& revision,
                                   const ImageBox& box);

}  // namespace qo::raster
