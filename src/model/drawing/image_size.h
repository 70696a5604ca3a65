#pragma once
// The extent of a picture, shape or chart frame, in EMU (914400 to the inch).
namespace qo::drawingml {

struct ImageSize {
  double width = 0.0;
  double height = 0.0;

  bool operator==(const ImageSize&) const = default;
};

}  // namespace qo::drawingml
