#pragma once
// The watermark of a header or footer: a line of text or a picture drawn behind the page's text.
#include <optional>
#include <string>
#include <variant>

#include "model/image_data.h"

namespace qo::model {
namespace watermark {

struct Text {
  std::string text;
  std::string font;   // font family
  std::string color;  // the VML fill colour, as written
  bool semitransparent = false;
  std::string layout;  // "diagonal" or "horizontal"
  std::optional<double> font_size;  // points

  bool operator==(const Text&) const = default;
};

struct Picture {
  std::optional<std::string> rel_id;  // relationship id of the image part in the header part
  std::optional<std::string> media_path;
  std::optional<std::string> content_type;
  // Shared with the image table, so headers that show one picture hold one copy of its data.
  std::optional<ImageData> data_url;
  double scale = 1.0;  // applied to the picture's size on writing; 0 counts as 1
  bool washout = false;
  std::optional<double> width_emu;
  std::optional<double> height_emu;

  bool operator==(const Picture&) const = default;
};

}  // namespace watermark

// The alternatives in the order of their kind ("text", "picture").
using Watermark = std::variant<watermark::Text, watermark::Picture>;

}  // namespace qo::model
