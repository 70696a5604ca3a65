#pragma once
// The numbering part: abstract numberings (sets of list levels) and numbering instances that name
// one and may override some of its levels. Every number is held as a 64-bit float, as read.
#include <optional>
#include <string>
#include <vector>

#include "model/paragraph_formatting.h"
#include "model/text_formatting.h"

namespace qo::model {

struct LegacyLevel {
  std::optional<bool> legacy;
  std::optional<double> legacy_space;
  std::optional<double> legacy_indent;

  friend bool operator==(const LegacyLevel&, const LegacyLevel&) = default;
};

struct ListLevel {
  double ilvl = 0.0;
  std::optional<double> start;
  std::string num_fmt;
  std::string lvl_text;
  std::optional<std::string> lvl_jc;
  std::optional<std::string> suffix;
  std::optional<ParagraphFormatting> p_pr;
  std::optional<TextFormatting> r_pr;
  std::optional<double> lvl_restart;
  std::optional<bool> is_lgl;
  std::optional<LegacyLevel> legacy;

  friend bool operator==(const ListLevel&, const ListLevel&) = default;
};

struct LevelOverride {
  double ilvl = 0.0;
  std::optional<double> start_override;
  std::optional<ListLevel> lvl;

  friend bool operator==(const LevelOverride&, const LevelOverride&) = default;
};

struct AbstractNumbering {
  double abstract_num_id = 0.0;
  std::optional<std::string> multi_level_type;
  std::optional<std::string> num_style_link;
  std::optional<std::string> style_link;
  std::vector<ListLevel> levels;
  std::optional<std::string> name;

  friend bool operator==(const AbstractNumbering&, const AbstractNumbering&) = default;
};

struct NumberingInstance {
  double num_id = 0.0;
  double abstract_num_id = 0.0;
  // Absent and empty are distinct and both survive the JSON form.
  std::optional<std::vector<LevelOverride>> level_overrides;

  friend bool operator==(const NumberingInstance&, const NumberingInstance&) = default;
};

struct NumberingDefinitions {
  std::vector<AbstractNumbering> abstract_nums;
  std::vector<NumberingInstance> nums;

  friend bool operator==(const NumberingDefinitions&, const NumberingDefinitions&) = default;
};

}  // namespace qo::model
