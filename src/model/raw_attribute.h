#pragma once
// One XML attribute kept exactly as the source wrote it: qualified name and value text.
#include <string>

namespace qo::model {

struct RawAttribute {
  std::string name;   // prefix included, e.g. "xmlns:w14"
  std::string value;  // as the element tree holds it (unescaped)

  bool operator==(const RawAttribute&) const = default;
};

}  // namespace qo::model
