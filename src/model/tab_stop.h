#pragma once
// One custom tab stop of a paragraph (w:tab): position in twips, kind and leader as written.
#include <optional>
#include <string>

namespace qo::model {

struct TabStop {
  double position = 0.0;
  std::string alignment;
  std::optional<std::string> leader;

  bool operator==(const TabStop&) const = default;
};

}  // namespace qo::model
