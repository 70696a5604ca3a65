#pragma once
// A paragraph's text-frame properties (w:framePr). Measures in twips, texts as the document
// writes them.
#include <optional>
#include <string>

namespace qo::model {

struct ParagraphFrame {
  std::optional<double> width;
  std::optional<double> height;
  std::optional<std::string> h_anchor;
  std::optional<std::string> v_anchor;
  std::optional<double> x;
  std::optional<double> y;
  std::optional<std::string> x_align;
  std::optional<std::string> y_align;
  std::optional<std::string> wrap;

  bool operator==(const ParagraphFrame&) const = default;
};

}  // namespace qo::model
