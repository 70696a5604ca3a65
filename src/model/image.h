#pragma once
// One picture: a DrawingML or VML picture in a run, or the picture of a shape's picture fill.
// It keeps the drawing's identity, the relationship of the picture data with what the reader
// resolved from it, the extent, wrapping and placement, crop, appearance and hyperlink.
#include <optional>
#include <string>

#include "model/drawing/image_placement.h"
#include "model/drawing/image_size.h"
#include "model/image_appearance.h"
#include "model/image_data.h"
#include "model/shape_fill_outline.h"

namespace qo::model {

struct Image {
  std::string type = "image";
  std::optional<std::string> id;
  std::optional<std::string> name;
  std::string r_id;  // empty when the picture names no relationship
  // The picture data as a data URL, shared by every picture showing the same image part.
  std::optional<ImageData> src;
  std::optional<std::string> mime_type;
  std::optional<std::string> filename;
  std::optional<std::string> alt;
  std::optional<std::string> title;
  drawingml::ImageSize size;
  std::optional<drawingml::ImageSize> original_size;
  drawingml::ImageWrap wrap;
  std::optional<drawingml::ImagePosition> position;
  std::optional<Transform2D> transform;
  std::optional<ImagePadding> padding;
  std::optional<ImageCrop> crop;
  std::optional<std::string> shape_type;
  std::optional<double> opacity;
  std::optional<bool> decorative;
  std::optional<bool> layout_in_cell;
  std::optional<bool> allow_overlap;
  std::optional<std::string> hlink_href;
  std::optional<ShapeOutline> outline;
  std::optional<ImageEffects> effects;
  std::optional<drawingml::ImageRotationBounds> rotation_bounds;
  std::optional<ImageHyperlink> hyperlink;
  std::optional<ImagePadding> effect_extent;

  bool operator==(const Image&) const = default;
};

// A picture known so far only by its relationship id: an inline wrap, a zero size and nothing
// else set; the drawing readers fill in what their source gives.
Image image_from_relationship(std::string relationship_id);

}  // namespace qo::model
