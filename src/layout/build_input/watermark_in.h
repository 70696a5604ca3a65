#pragma once
// The page watermark: a text or a picture.
#include <optional>
#include <string>
#include <variant>

namespace qo::build_input {

struct TextWatermarkIn {
  std::string text;
  std::optional<std::string> font;
  std::optional<std::string> color;
  std::optional<bool> semitransparent;
  std::optional<std::string> layout;  // "diagonal" or anything else
  std::optional<double> font_size;    // points
  std::optional<bool> decorative;
};

struct PictureWatermarkIn {
  std::optional<std::string> data_url;
  std::optional<std::string> rel_id;
  std::optional<double> scale;
  std::optional<bool> washout;
  std::optional<double> width_emu;
  std::optional<double> height_emu;
  std::optional<bool> decorative;
};

using WatermarkIn = std::variant<TextWatermarkIn, PictureWatermarkIn>;

}  // namespace qo::build_input
