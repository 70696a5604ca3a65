#pragma once
// Border lines, list numbering and tab stops of a layout-input paragraph.
#include <optional>
#include <string>

namespace qo::layout {

// One border line; `width` and `space` in pixels.
struct BorderStyle {
  std::optional<std::string> color;
  std::optional<std::string> style;
  std::optional<double> width;
  std::optional<double> space;

  bool operator==(const BorderStyle&) const = default;
};

struct ParagraphBorders {
  std::optional<BorderStyle> top;
  std::optional<BorderStyle> bottom;
  std::optional<BorderStyle> left;
  std::optional<BorderStyle> right;
  std::optional<BorderStyle> between;
  std::optional<BorderStyle> bar;

  bool operator==(const ParagraphBorders&) const = default;
};

// The numbering reference of a list paragraph; held as floats, also when whole.
struct ListNumPr {
  std::optional<double> num_id;
  std::optional<double> ilvl;

  bool operator==(const ListNumPr&) const = default;
};

struct TabStop {
  std::string val;
  double pos = 0;  // twips
  std::optional<std::string> leader;

  bool operator==(const TabStop&) const = default;
};

}  // namespace qo::layout
