#pragma once
// Line numbering, page numbering, page borders, background and document grid of a section.
// Measures are in twips; counts are held as doubles like every number of the model.
#include <optional>
#include <string>

#include "model/borders.h"
#include "model/color_value.h"

namespace qo::model {

struct LineNumbering {
  std::optional<double> start;
  std::optional<double> count_by;
  std::optional<double> distance;
  std::optional<std::string> restart;

  bool operator==(const LineNumbering&) const = default;
};

struct PageNumberingProperties {
  std::optional<double> start;
  std::optional<std::string> format;
  std::optional<double> chapter_style;
  std::optional<std::string> chapter_separator;

  bool operator==(const PageNumberingProperties&) const = default;
};

struct PageBorders {
  std::optional<BorderSpec> top;
  std::optional<BorderSpec> bottom;
  std::optional<BorderSpec> left;
  std::optional<BorderSpec> right;
  std::optional<std::string> display;
  std::optional<std::string> offset_from;
  std::optional<std::string> z_order;

  bool operator==(const PageBorders&) const = default;
};

// The theme fields belong to the background itself, never to its colour.
struct SectionBackground {
  std::optional<ColorValue> color;
  std::optional<std::string> theme_color;
  std::optional<std::string> theme_tint;
  std::optional<std::string> theme_shade;

  bool operator==(const SectionBackground&) const = default;
};

struct DocumentGrid {
  std::optional<std::string> type;
  std::optional<double> line_pitch;
  std::optional<double> char_space;

  bool operator==(const DocumentGrid&) const = default;
};

}  // namespace qo::model
