#pragma once
// The list-marker inputs of a numbered or bulleted paragraph: numbering instance and level,
// level text with its % placeholders kept, number formats and the marker's formatting.
#include <optional>
#include <string>
#include <vector>

#include "model/color_value.h"

namespace qo::model {

struct ListRendering {
  std::string marker;  // w:lvlText, placeholders kept
  double level = 0.0;
  double num_id = 0.0;
  bool is_bullet = false;
  std::string num_fmt;
  std::optional<bool> marker_hidden;
  std::optional<std::string> marker_font_family;
  std::optional<double> marker_font_size;  // points
  std::optional<bool> marker_bold;
  std::optional<bool> marker_italic;
  std::optional<ColorValue> marker_color;
  std::optional<std::string> marker_suffix;
  std::vector<std::string> level_num_fmts;  // levels 0 through `level`, in level order
  std::optional<double> abstract_num_id;
  std::optional<double> start_override;
  std::optional<double> indent_left;
  std::optional<double> indent_first_line;
  std::optional<bool> hanging_indent;

  bool operator==(const ListRendering&) const = default;
};

}  // namespace qo::model
