#pragma once
// Page geometry carried through the layout contracts; lengths in CSS pixels.
#include <cstdint>
#include <optional>
#include <vector>

namespace qo::layout {

struct Size {
  double w = 0;
  double h = 0;

  bool operator==(const Size&) const = default;
};

struct PageMargins {
  double top = 0;
  double right = 0;
  double bottom = 0;
  double left = 0;
  std::optional<double> header;  // from the top edge of the page to the header
  std::optional<double> footer;  // from the bottom edge of the page to the footer

  bool operator==(const PageMargins&) const = default;
};

struct ColumnDefinition {
  std::optional<double> width;
  std::optional<double> space;  // after the column, before the next one

  bool operator==(const ColumnDefinition&) const = default;
};

struct ColumnLayout {
  double count = 0;  // a float like every number here: 2 and 2.0 read alike
  double gap = 0;
  std::optional<bool> equal_width;
  std::optional<bool> separator;
  std::optional<std::vector<ColumnDefinition>> columns;  // a present empty list stays present

  bool operator==(const ColumnLayout&) const = default;
};

// Where a new section starts.
enum class SectionBreakType : std::uint8_t { Continuous, NextPage, EvenPage, OddPage, NextColumn };

}  // namespace qo::layout
