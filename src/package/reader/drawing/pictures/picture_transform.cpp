/*
 * Reads a picture's rotation and flips, then works out the upright box that the turned picture
 * covers. The second step takes the first one's result together with the picture's size.
 */
#include "package/reader/drawing/pictures/picture_transform.h"

#include <cmath>
#include <numbers>

#include "package/reader/drawing/support/bounded_number.h"

namespace qo::reader {

std::optional<model::Transform2D> read_picture_transform(const xml::XmlElement* xfrm) {
  if (!xfrm) return std::nullopt;
  model::Transform2D transform;
  if (const auto rotation = xfrm->attr_number(std::nullopt, "rot")) {
    // The attribute counts sixtieth-thousandths of a degree: rot="5400000" gives 90.
    transform.rotation = *rotation / 60000.0;
  }
  if (xfrm->attr(std::nullopt, "flipH") == "1") transform.flip_h = true;
  if (xfrm->attr(std::nullopt, "flipV") == "1") transform.flip_v = true;
  // Tests presence, not value, so rot="0" alone still yields a transform, though rotation_bounds
  // then gives no box for it.
  if (!transform.rotation && !transform.flip_h && !transform.flip_v) return std::nullopt;
  return transform;
}

std::optional<drawingml::ImageRotationBounds> rotation_bounds(
    const std::optional<model::Transform2D>& transform, const drawingml::ImageSize& size) {
  if (!transform || !transform->rotation || *transform->rotation == 0.0) return std::nullopt;
  const double angle = *transform->rotation * std::numbers::pi / 180.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double width = std::fabs(size.width * c) + std::fabs(size.height * s);
  const double height = std::fabs(size.width * s) + std::fabs(size.height * c);
  drawingml::ImageRotationBounds bounds;
  bounds.width = finite_or_none(width);
  bounds.height = finite_or_none(height);
  // The offsets move the upright box so that it shares the picture's centre. A 200 by 100 picture
  // turned 90 degrees covers about 100 by 200, giving offsets of about 50 and -50.
  bounds.offset_x = finite_or_none((size.width - width) * 0.5);
  bounds.offset_y = finite_or_none((size.height - height) * 0.5);
  return bounds;
}

}  // namespace qo::reader
