#pragma once
// Settings of a legacy form field (w:ffData inside a field's begin character). Every member is
// optional and none ties to another.
#include <optional>
#include <string>
#include <vector>

namespace qo::model {

struct FieldFormData {
  std::optional<std::string> name;
  std::optional<bool> enabled;
  std::optional<std::string> help_text;
  std::optional<std::string> status_text;
  std::optional<std::string> entry_macro;
  std::optional<std::string> exit_macro;
  std::optional<bool> calculate_on_exit;
  std::optional<std::string> control_type;  // "text", "checkbox" or "dropDown"
  std::optional<std::string> default_value;
  std::optional<std::string> text_type;
  std::optional<std::string> text_format;
  std::optional<bool> checked;
  std::optional<bool> default_checked;
  std::optional<double> checkbox_size;  // half-points, as written
  std::optional<std::vector<std::string>> list_entries;
  std::optional<double> selected_index;  // zero-based index into list_entries

  bool operator==(const FieldFormData&) const = default;
};

}  // namespace qo::model
