#pragma once
// The smaller parts of a picture: distances along its edges, the part of the source cut away,
// its adjustments and effects, and its click hyperlink.
#include <optional>
#include <string>
#include <vector>

namespace qo::model {

// Four distances in EMU, in the order top, bottom, left, right (wp:effectExtent).
struct ImagePadding {
  std::optional<double> top;
  std::optional<double> bottom;
  std::optional<double> left;
  std::optional<double> right;

  bool operator==(const ImagePadding&) const = default;
};

// Fractions of the source picture cut from each side (1.0 is the whole), left, top, right, bottom.
struct ImageCrop {
  std::optional<double> left;
  std::optional<double> top;
  std::optional<double> right;
  std::optional<double> bottom;

  bool operator==(const ImageCrop&) const = default;
};

// One effect of the picture's blip, in DrawingML's own units.
struct ImageEffect {
  std::optional<std::string> kind;  // "brightnessContrast", "blur", "alpha", "unknown", ...
  std::optional<double> amount;
  std::optional<double> threshold;
  std::optional<std::vector<std::string>> colors;
  std::optional<std::string> raw_name;  // the source element's local name where kind is not enough

  bool operator==(const ImageEffect&) const = default;
};

struct ImageEffects {
  std::optional<double> brightness;
  std::optional<double> contrast;
  std::optional<double> saturation;
  std::optional<std::vector<ImageEffect>> ordered;  // in the order they apply

  bool operator==(const ImageEffects&) const = default;
};

struct ImageHyperlink {
  std::optional<std::string> href;
  std::optional<std::string> tooltip;
  std::optional<std::string> target;  // the target frame
  std::optional<bool> history;
  std::optional<std::string> doc_location;

  bool operator==(const ImageHyperlink&) const = default;
};

}  // namespace qo::model
