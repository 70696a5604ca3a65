#pragma once
// The underline and the hyperlink of a layout-input run. Texts are carried unchecked: the layout
// input is the caller's own data and goes back only to the caller.
#include <optional>
#include <string>
#include <variant>

namespace qo::layout {

// A styled underline: the style and colour as the document gives them.
struct StyledUnderline {
  std::optional<std::string> style;
  std::optional<std::string> color;

  bool operator==(const StyledUnderline&) const = default;
};

// A plain switch (true or false) or a styled underline.
using UnderlineSpec = std::variant<bool, StyledUnderline>;

struct HyperlinkInfo {
  std::string href;
  std::optional<std::string> tooltip;
  std::optional<bool> no_default_style;
  std::optional<std::string> target;
  std::optional<bool> history;
  std::optional<std::string> doc_location;

  bool operator==(const HyperlinkInfo&) const = default;
};

}  // namespace qo::layout
