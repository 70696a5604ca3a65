#pragma once
// An Office Math equation kept as its XML text, with its plain text.
#include <optional>
#include <string>

namespace qo::model {

struct MathEquation {
  std::string display;   // "inline" for m:oMath, "block" for m:oMathPara; any text from JSON
  std::string omml_xml;  // the whole equation element
  std::optional<std::string> plain_text;

  bool operator==(const MathEquation&) const = default;
};

}  // namespace qo::model
