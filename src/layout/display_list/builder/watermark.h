#pragma once
// The watermark drawn first on every page: a text or a picture, centred on the page. What does
// not depend on the page is worked out once per build.
#include <optional>
#include <string>
#include <variant>

#include "layout/build_input/page_in.h"
#include "layout/build_input/watermark_in.h"
#include "layout/display_list/primitive.h"

namespace qo::display_builder {

struct TextWatermarkPaint {
  std::string text;           // at most 2048 characters
  double characters = 1;      // of the trimmed text, at least 1
  std::optional<double> size_px;  // from a usable font size; none sizes the text to the page
  std::string family;
  std::string color;
  double opacity = 0.85;
  bool diagonal = false;
  bool decorative = true;
};

struct PictureWatermarkPaint {
  std::string source;  // a relationship id or a data URL
  double scale = 1;
  std::optional<double> width_px;
  std::optional<double> height_px;
  bool washout = false;
  bool decorative = true;
};

using WatermarkPaint = std::variant<TextWatermarkPaint, PictureWatermarkPaint>;

// None when the watermark draws nothing (an empty text, a picture without a source).
std::optional<WatermarkPaint> prepareWatermark(const build_input::WatermarkIn& watermark);

// The watermark's primitive on `page`.
display::Primitive watermarkPrimitive(const WatermarkPaint& paint, const build_input::PageIn& page);

}  // namespace qo::display_builder
