#pragma once
// Small records that tables share with shapes, text boxes, image blocks and image runs: edge
// distances, preferred widths, the position of a floating table and border lines.
#include <optional>
#include <string>

namespace qo::layout {

// Cell padding, a shape's wrap distances, a text box's margins.
struct BoxEdges {
  double top = 0;
  double right = 0;
  double bottom = 0;
  double left = 0;

  bool operator==(const BoxEdges&) const = default;
};

struct PreferredWidth {
  std::optional<double> value;
  std::optional<std::string> type;  // the kind of the amount, free text

  bool operator==(const PreferredWidth&) const = default;
};

struct FloatingTablePosition {
  std::optional<std::string> horz_anchor;
  std::optional<double> tblp_x;
  std::optional<std::string> tblp_x_spec;
  std::optional<std::string> vert_anchor;
  std::optional<double> tblp_y;
  std::optional<std::string> tblp_y_spec;
  std::optional<double> top_from_text;
  std::optional<double> right_from_text;
  std::optional<double> bottom_from_text;
  std::optional<double> left_from_text;

  bool operator==(const FloatingTablePosition&) const = default;
};

// One border line: a cell side, an image's outline.
struct CellBorderSpec {
  std::optional<double> width;
  std::optional<std::string> color;
  std::optional<std::string> style;

  bool operator==(const CellBorderSpec&) const = default;
};

struct CellBorders {
  std::optional<CellBorderSpec> top;
  std::optional<CellBorderSpec> right;
  std::optional<CellBorderSpec> bottom;
  std::optional<CellBorderSpec> left;

  bool operator==(const CellBorders&) const = default;
};

}  // namespace qo::layout
