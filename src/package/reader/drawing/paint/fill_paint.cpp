/*
 * Reads a shape's fill into one ShapeFillPaint whose kind string tells which sort of fill the
 * other fields describe. The container's own fill element is looked for first and handed to the
 * reader for its kind; the style reference is consulted only when there is none. Colours, relative
 * rectangles and bounded numbers come from shared helpers, while tile scales and picture opacity
 * are turned into fractions here.
 */
#include "package/reader/drawing/paint/fill_paint.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "package/reader/drawing/support/drawing_descendant.h"
#include "package/reader/drawing/support/bounded_number.h"
#include "package/reader/drawing/paint/drawingml_color.h"
#include "package/reader/drawing/support/on_off_attribute.h"
#include "package/reader/drawing/pictures/picture_reader.h"
#include "package/reader/drawing/paint/relative_rect_reader.h"
#include "package/reader/drawing/paint/shape_fill.h"

namespace qo::reader {
namespace {

using model::ShapeFillPaint;

ShapeFillPaint paint_of_kind(std::string kind) {
  ShapeFillPaint paint;
  paint.kind = std::move(kind);
  return paint;
}

std::optional<model::ColorValue> color_of_child(const xml::XmlElement& parent,
                                                std::string_view local) {
  const xml::XmlElement* child = xml::find_child_by_local_name(parent, local);
  if (!child) return std::nullopt;
  return read_drawingml_color(child->children);
}

// Angle and stops come from the simpler gradient reader; the path type, focus rectangle and
// rotation flag are read from the element directly.
ShapeFillPaint read_gradient_paint(const xml::XmlElement& gradient) {
  ShapeFillPaint paint = paint_of_kind("gradient");
  model::ShapeFill simple = read_gradient_fill(gradient.children);
  paint.angle = simple.gradient->angle;
  // The stop list is set even when there are no stops to copy, so a gradient paint always has one.
  std::vector<model::PaintStop>& stops = paint.stops.emplace();
  for (model::GradientStop& stop : simple.gradient->stops) {
    // Moves the colour out, so `simple` must not be read for colours afterwards.
    stops.push_back({.position = stop.position, .color = std::move(stop.color)});
  }
  const xml::XmlElement* path = xml::find_child_by_local_name(gradient, "path");
  const auto path_kind = path ? path->attr(std::nullopt, "path") : std::nullopt;
  // A path element without its path attribute still counts as linear.
  if (!path_kind) {
    paint.gradient_type = "linear";
  } else {
    // The word circle gives radial with path_shape circle, while shape gives path with path_shape
    // shape. An unknown word also gives path but is not recorded in path_shape.
    paint.gradient_type = *path_kind == "rect"     ? "rectangular"
                          : *path_kind == "circle" ? "radial"
                                                   : "path";
    if (*path_kind == "rect" || *path_kind == "shape" || *path_kind == "circle") {
      paint.path_shape = std::string(*path_kind);
    }
  }
  // Looked at apart from the type, so a path without a kind can still supply a focus rectangle.
  if (path) {
    if (const xml::XmlElement* focus = xml::find_child_by_local_name(*path, "fillToRect")) {
      paint.focus_rect = read_relative_rect(*focus);
    }
  }
  paint.rotate_with_shape = on_off_attribute(&gradient, "rotWithShape");
  return paint;
}

ShapeFillPaint read_pattern_paint(const xml::XmlElement& pattern) {
  ShapeFillPaint paint = paint_of_kind("pattern");
  if (const auto preset = pattern.attr(std::nullopt, "prst")) {
    paint.pattern_preset = std::string(*preset);
  }
  paint.foreground_color = color_of_child(pattern, "fgClr");
  paint.background_color = color_of_child(pattern, "bgClr");
  return paint;
}

// EMU to CSS pixels, rounded half up and kept within +-100000.
std::optional<double> tile_offset(const xml::XmlElement& tile, std::string_view name) {
  const auto value = bounded_number(&tile, name);
  if (!value) return std::nullopt;
  // One pixel is 9525 EMU, so 19050 gives 2; a half goes toward positive infinity, making -1.5
  // into -1.
  return std::clamp(std::floor(*value * 96.0 / 914400.0 + 0.5), -100000.0, 100000.0);
}

std::optional<double> tile_scale(const xml::XmlElement& tile, std::string_view name) {
  const auto value = bounded_number(&tile, name);
  if (!value) return std::nullopt;
  // 50000 gives 0.5. Zero and negative scales are raised to 0.01, so the scale stays positive;
  // mirroring comes from flip.
  return std::clamp(*value / 100000.0, 0.01, 100.0);
}

model::PictureTile read_picture_tile(const xml::XmlElement& tile) {
  model::PictureTile result;
  result.offset_x = tile_offset(tile, "tx");
  result.offset_y = tile_offset(tile, "ty");
  result.scale_x = tile_scale(tile, "sx");
  result.scale_y = tile_scale(tile, "sy");
  if (const auto alignment = tile.attr(std::nullopt, "algn")) {
    result.alignment = std::string(*alignment);
  }
  const auto flip = tile.attr(std::nullopt, "flip");
  // An absent flip equals none of these, so the dereference happens only with a value; other words
  // are dropped.
  if (flip == "x" || flip == "y" || flip == "xy") result.flip = std::string(*flip);
  return result;
}

ShapeFillPaint read_picture_paint(const xml::XmlElement& picture_fill) {
  ShapeFillPaint paint = paint_of_kind("picture");
  const xml::XmlElement* blip = find_drawing_descendant(&picture_fill, "blip");
  if (blip) {
    // Without an embed id the paint is still a picture, just with no image attached.
    if (const auto id = blip->attr("r", "embed")) paint.picture = new_inline_image(std::string(*id));
    if (const xml::XmlElement* alpha = xml::find_child_by_local_name(*blip, "alphaModFix")) {
      if (const auto amount = bounded_number(alpha, "amt")) {
        paint.picture_opacity = std::clamp(*amount / 100000.0, 0.0, 1.0);
      }
    }
  }
  paint.rotate_with_shape = on_off_attribute(&picture_fill, "rotWithShape");
  if (const xml::XmlElement* source = xml::find_child_by_local_name(picture_fill, "srcRect")) {
    paint.src_rect = read_relative_rect(*source);
  }
  // A tile wins when both are present; with neither, fill_mode is not set here.
  if (const xml::XmlElement* tile = xml::find_child_by_local_name(picture_fill, "tile")) {
    paint.fill_mode = "tile";
    paint.tile = read_picture_tile(*tile);
  } else if (const xml::XmlElement* stretch =
                 xml::find_child_by_local_name(picture_fill, "stretch")) {
    paint.fill_mode = "stretch";
    if (const xml::XmlElement* rect = xml::find_child_by_local_name(*stretch, "fillRect")) {
      paint.stretch_rect = read_relative_rect(*rect);
    }
  }
  return paint;
}

// The first element found decides even if its content is unusable: a solidFill with no readable
// colour still returns a solid paint, which keeps the style from being consulted.
std::optional<ShapeFillPaint> read_own_paint(const xml::XmlElement& container) {
  if (xml::find_child_by_local_name(container, "noFill")) return paint_of_kind("none");
  if (const xml::XmlElement* solid = xml::find_child_by_local_name(container, "solidFill")) {
    ShapeFillPaint paint = paint_of_kind("solid");
    paint.color = read_drawingml_color(solid->children);
    return paint;
  }
  if (const xml::XmlElement* gradient = xml::find_child_by_local_name(container, "gradFill")) {
    return read_gradient_paint(*gradient);
  }
  if (const xml::XmlElement* pattern = xml::find_child_by_local_name(container, "pattFill")) {
    return read_pattern_paint(*pattern);
  }
  if (const xml::XmlElement* picture = xml::find_child_by_local_name(container, "blipFill")) {
    return read_picture_paint(*picture);
  }
  return std::nullopt;
}

std::optional<ShapeFillPaint> read_style_paint(const xml::XmlElement* style) {
  const xml::XmlElement* reference = find_drawing_descendant(style, "fillRef");
  if (!reference) return std::nullopt;
  const auto index = bounded_number(reference, "idx");
  // Index 0 means no fill, so the reference's colour is not read. A missing or invalid idx is not
  // 0 and goes on to the themed paint without an index.
  if (index && *index == 0.0) {
    ShapeFillPaint paint = paint_of_kind("none");
    paint.theme_ref_index = index;
    return paint;
  }
  ShapeFillPaint paint = paint_of_kind("theme");
  paint.theme_ref_index = index;
  paint.color = read_drawingml_color(reference->children);
  return paint;
}

}  // namespace

std::optional<ShapeFillPaint> read_fill_paint(const xml::XmlElement* container,
                                              const xml::XmlElement* style) {
  // An explicit noFill is a paint of its own and so hides the style's fill.
  if (container) {
    if (auto paint = read_own_paint(*container)) return paint;
  }
  return read_style_paint(style);
}

}  // namespace qo::reader
