#pragma once
// A named group of run attributes that a story item carries: formatting marks, tracked changes,
// hyperlinks, note references. Attributes keep their maker's order; a lookup finds the first of
// a name.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json/value.h"

namespace qo::seed {

using MarkAttribute = std::pair<std::string, json::Value>;

struct SeedMark {
  std::string name;
  std::vector<MarkAttribute> attributes;

  // The first attribute named `attribute`, or nullptr.
  const json::Value* find(std::string_view attribute) const {
    for (const auto& [key, value] : attributes)
      if (key == attribute) return &value;
    return nullptr;
  }
  friend bool operator==(const SeedMark&, const SeedMark&) = default;
};

}  // namespace qo::seed
