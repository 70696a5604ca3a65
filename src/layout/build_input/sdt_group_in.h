#pragma once
// A content control enclosing a block: the attributes stamped on the block's primitives.
#include <optional>
#include <string>

namespace qo::build_input {

struct SdtGroupIn {
  std::string id;
  std::string sdt_type;
  std::optional<std::string> tag;
  std::optional<std::string> alias;
  std::optional<std::string> lock;
  std::optional<bool> checked;
  std::optional<bool> bound;
  std::optional<bool> repeating_item;
};

}  // namespace qo::build_input
