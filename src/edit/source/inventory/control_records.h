#pragma once
// Content controls of the package's story parts as the control inventory keeps them: one record
// per control, and one summary per group of controls sharing a part and normalized properties.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qo::source {

// (part name, normalized properties XML)
using ControlGroupKey = std::pair<std::string, std::string>;

struct ControlGroupKeyHash {
  std::size_t operator()(const ControlGroupKey& key) const noexcept {
    const std::size_t first = std::hash<std::string>{}(key.first);
    return first ^ (std::hash<std::string>{}(key.second) + 0x9e3779b97f4a7c15ull + (first << 6) + (first >> 2));
  }
};

template <class T>
using ControlGroupMap = std::unordered_map<ControlGroupKey, T, ControlGroupKeyHash>;

// One control outside raw blocks; `para_id` is its source identity.
struct SourceControlRecord {
  std::optional<std::string> para_id;
  std::vector<std::string> samples;
  bool has_tracked_changes = false;
  bool has_non_text_content = false;
  bool properties_diverge = false;
  friend bool operator==(const SourceControlRecord&, const SourceControlRecord&) = default;
};

// What the controls of one group hold between them.
struct ControlContentSummary {
  std::vector<std::string> samples;  // at most eight distinct, in the order first seen
  bool has_tracked_changes = false;
  bool has_non_text_content = false;
  bool properties_diverge = false;
  friend bool operator==(const ControlContentSummary&, const ControlContentSummary&) = default;
};

}  // namespace qo::source
