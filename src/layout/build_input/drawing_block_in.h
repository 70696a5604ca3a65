#pragma once
// Shape, image and text-box blocks as the display-list builder reads them. Fills, strokes,
// effects and path lists are kept as read; the painters bound what they make of them.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/owned_box.h"
#include "common/json/number.h"
#include "common/json/value.h"
#include "layout/build_input/measure_in.h"
#include "layout/build_input/paragraph_block_in.h"
#include "layout/build_input/sdt_group_in.h"
#include "layout/input/anchor_position.h"

namespace qo::build_input {

// The anchored position of a shape is the layout input's own record.
using ImageRunPosition = layout::ImageRunPosition;
using AxisPosition = layout::AxisPosition;

// Path commands keep each coordinate in the form it arrived in (integer or float).
namespace shape_path {

struct Move {
  json::Number x;
  json::Number y;
};
struct Line {
  json::Number x;
  json::Number y;
};
struct Quad {
  json::Number cpx;
  json::Number cpy;
  json::Number x;
  json::Number y;
};
struct Cubic {
  json::Number cp1x;
  json::Number cp1y;
  json::Number cp2x;
  json::Number cp2y;
  json::Number x;
  json::Number y;
};
struct Close {};

}  // namespace shape_path

using ShapePathCommand =
    std::variant<shape_path::Move, shape_path::Line, shape_path::Quad, shape_path::Cubic, shape_path::Close>;

// Every kind of fill side by side; the painter picks what `type` asks for.
struct ShapeFillIn {
  std::optional<std::string> type;
  std::optional<std::string> color;
  std::optional<std::string> gradient_type;
  std::optional<double> gradient_angle;
  std::vector<json::Value> gradient_stops;
  std::optional<std::string> pattern_preset;
  std::optional<std::string> foreground_color;
  std::optional<std::string> background_color;
  std::optional<std::string> picture_rel_id;
  std::optional<std::string> picture_src;
  std::optional<json::Value> picture_src_rect;
  std::optional<std::string> picture_fill_mode;
  std::optional<json::Value> picture_tile;
  std::optional<json::Value> picture_stretch_rect;
  std::optional<double> picture_opacity;
  std::optional<std::uint64_t> theme_ref_index;
};

struct ShapeStrokeIn {
  std::optional<std::string> color;
  std::optional<double> width;
  std::optional<std::string> dash;
  std::optional<std::string> compound;
  std::optional<std::string> alignment;
  std::optional<std::string> cap;
  std::optional<std::string> join;
  std::optional<double> miter_limit;
  std::vector<double> custom_dash;
  std::optional<json::Value> head_end;
  std::optional<json::Value> tail_end;
};

struct ShapeTransformIn {
  std::optional<double> rotation;
  std::optional<bool> flip_h;
  std::optional<bool> flip_v;
};

struct ShapeBlockIn {
  std::vector<SdtGroupIn> sdt_groups;
  json::Value id;
  OwnedBox<std::string> shape_type;
  std::vector<ShapePathCommand> geometry_path;
  OwnedBox<ShapeFillIn> fill;
  OwnedBox<ShapeStrokeIn> stroke;
  OwnedBox<ShapeTransformIn> transform;
  double width = 0;
  double height = 0;
  OwnedBox<double> x;  // inside the group, from its origin
  OwnedBox<double> y;
  std::vector<ParagraphBlockIn> inner_text;
  std::vector<ParagraphExtentIn> inner_measures;  // one per paragraph of `inner_text`
  std::vector<ShapeBlockIn> children;             // the members of a group, to any depth
  OwnedBox<json::Value> scene;
  std::vector<json::Value> effects;
  OwnedBox<json::Value> effect_extent;
  OwnedBox<json::Value> text_body_properties;
  OwnedBox<std::uint64_t> relative_height;
  std::optional<bool> decorative;
  OwnedBox<std::string> title;
  OwnedBox<std::string> description;
  std::optional<bool> hidden;
  std::optional<std::int64_t> doc_start;
  std::optional<std::int64_t> doc_end;
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
  OwnedBox<ImageRunPosition> position;
  std::optional<bool> behind_doc;
  OwnedBox<std::string> wrap_type;
};

// The amounts cut from each edge of a picture.
struct CropIn {
  std::optional<double> top;
  std::optional<double> right;
  std::optional<double> bottom;
  std::optional<double> left;
};

struct ImageBlockIn {
  std::vector<SdtGroupIn> sdt_groups;
  json::Value id;
  std::string src;
  double width = 0;
  double height = 0;
  OwnedBox<std::string> alt;
  OwnedBox<std::string> shape_type;
  OwnedBox<std::string> transform;  // a CSS transform text
  OwnedBox<double> opacity;
  OwnedBox<double> rotation_deg;
  std::optional<bool> flip_h;
  std::optional<bool> flip_v;
  OwnedBox<RotationBoundsIn> rotation_bounds;
  OwnedBox<std::string> hlink_href;
  OwnedBox<std::string> hlink_title;
  std::optional<bool> decorative;
  OwnedBox<CropIn> crop;
  std::vector<json::Value> effects;
  OwnedBox<json::Value> outline;
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
};

// A present record of four zeros differs from none: only none lets the painter choose margins.
struct TextBoxMarginsIn {
  double top = 0;
  double bottom = 0;
  double left = 0;
  double right = 0;
};

struct TextBoxBlockIn {
  std::vector<SdtGroupIn> sdt_groups;
  json::Value id;
  OwnedBox<std::string> fill_color;
  OwnedBox<double> outline_width;
  OwnedBox<std::string> outline_color;
  OwnedBox<std::string> outline_style;
  OwnedBox<TextBoxMarginsIn> margins;
  std::vector<ParagraphBlockIn> content;
  OwnedBox<std::string> display_mode;
  OwnedBox<std::string> css_float;
  OwnedBox<std::string> wrap_type;
  OwnedBox<AnchorPosIn> position;
  std::optional<std::int64_t> pm_start;
  std::optional<std::int64_t> pm_end;
};

}  // namespace qo::build_input
