#pragma once
// The full DrawingML line of a shape (a:ln with the style's a:lnRef) and the decorations at its
// two ends. Every field is optional and carried as read.
#include <optional>
#include <string>
#include <vector>

#include "model/shape_fill_paint.h"

namespace qo::model {

// A line-end decoration; unlike the picture outline's LineEnd, nothing is required and absent
// fields are left out.
struct StrokeEnd {
  std::optional<std::string> type;
  std::optional<std::string> width;
  std::optional<std::string> length;

  bool operator==(const StrokeEnd&) const = default;
};

struct ShapeStrokePaint {
  std::optional<ShapeFillPaint> fill;
  std::optional<double> width;  // EMU
  std::optional<std::string> dash;
  std::optional<std::vector<double>> custom_dash;  // dash and space lengths in turn
  std::optional<std::string> compound;
  std::optional<std::string> alignment;
  std::optional<std::string> cap;
  std::optional<std::string> join;
  std::optional<double> miter_limit;
  std::optional<StrokeEnd> head_end;
  std::optional<StrokeEnd> tail_end;
  std::optional<double> theme_ref_index;

  bool operator==(const ShapeStrokePaint&) const = default;
};

}  // namespace qo::model
