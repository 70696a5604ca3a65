#pragma once
// The full DrawingML fill of a shape, a stroke or a scene node: no fill, a solid colour, a
// gradient, a pattern, a picture or a fill from the theme. Every field is optional and carried
// as read; no field is checked against the kind.
#include <optional>
#include <string>
#include <vector>

#include "model/color_value.h"
#include "model/image.h"
#include "model/relative_rect.h"

namespace qo::model {

struct PaintStop {
  std::optional<double> position;  // thousandths of a percent, 0 to 100000
  std::optional<ColorValue> color;

  bool operator==(const PaintStop&) const = default;
};

struct PictureTile {
  std::optional<double> offset_x;  // CSS pixels
  std::optional<double> offset_y;
  std::optional<double> scale_x;  // factor, 1.0 is 100 %
  std::optional<double> scale_y;
  std::optional<std::string> alignment;
  std::optional<std::string> flip;  // "x", "y" or "xy"

  bool operator==(const PictureTile&) const = default;
};

struct ShapeFillPaint {
  std::optional<std::string> kind;  // "none", "solid", "gradient", "pattern", "picture", "theme"
  std::optional<ColorValue> color;
  std::optional<std::string> theme_color;
  std::optional<std::string> gradient_type;
  std::optional<double> angle;  // degrees
  std::optional<std::vector<PaintStop>> stops;
  std::optional<std::string> path_shape;
  std::optional<RelativeRect> focus_rect;
  std::optional<bool> rotate_with_shape;
  std::optional<std::string> pattern_preset;
  std::optional<ColorValue> foreground_color;
  std::optional<ColorValue> background_color;
  std::optional<Image> picture;
  std::optional<double> theme_ref_index;
  std::optional<RelativeRect> src_rect;
  std::optional<std::string> fill_mode;  // "tile" or "stretch"
  std::optional<PictureTile> tile;
  std::optional<RelativeRect> stretch_rect;
  std::optional<double> picture_opacity;  // 0 to 1

  bool operator==(const ShapeFillPaint&) const = default;
};

}  // namespace qo::model
