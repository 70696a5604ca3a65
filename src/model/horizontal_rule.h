#pragma once
// A horizontal line drawn by a run: a VML rule with the picture element that holds it.
#include <optional>
#include <string>

namespace qo::model {

struct HorizontalRule {
  std::optional<double> width;          // never set by the document readers
  std::optional<double> width_percent;  // (0, 100] for a standard rule
  double height = 0.0;                  // thickness in EMU
  std::string alignment;                // "left", "center" or "right"
  bool no_shade = false;
  std::string color;  // "#RRGGBB", "#RGB" or a basic colour name
  std::string xml;    // the w:pict or w:object element, written back unchanged on save

  bool operator==(const HorizontalRule&) const = default;
};

}  // namespace qo::model
