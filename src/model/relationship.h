#pragma once
// One relationship of the main part.
#include <cstdint>
#include <optional>
#include <string>

namespace qo::model {

enum class TargetMode : std::uint8_t { External, Internal };

struct Relationship {
  std::string id;
  std::string type;
  std::string target;
  std::optional<TargetMode> target_mode;

  friend bool operator==(const Relationship&, const Relationship&) = default;
};

}  // namespace qo::model
