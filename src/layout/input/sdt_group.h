#pragma once
// One content control that encloses a layout block.
#include <cstdint>
#include <optional>
#include <string>

#include "common/json/value.h"

namespace qo::layout {

struct SdtGroup {
  std::string id;
  std::string sdt_type;
  std::optional<std::string> tag;
  std::optional<std::string> alias;
  std::optional<std::string> lock;
  std::optional<bool> checked;
  std::optional<bool> bound;
  std::optional<bool> repeating_item;
  std::optional<std::int64_t> control_id;
  std::optional<std::int64_t> pos;
  std::optional<json::Value> control_state;  // carried through unread
  std::optional<json::Value> properties;     // carried through unread

  bool operator==(const SdtGroup&) const = default;
};

}  // namespace qo::layout
