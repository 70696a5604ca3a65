#pragma once
// What a content control is: its identifiers, type, tag, alias, lock, placeholder state and data
// binding.
#include <optional>
#include <string>

#include "common/json/error.h"
#include "common/json/fwd.h"

namespace qo::structured {

struct ControlMetadata {
  std::string control_id;                // given by the export or the read
  std::optional<std::string> ooxml_id{};  // the control's own w:id, as text
  std::string control_type = "richText"; // its sdtType
  std::optional<std::string> tag{};
  std::optional<std::string> alias{};
  std::optional<std::string> lock{};     // exactly as recorded
  bool showing_placeholder = false;
  bool data_bound = false;

  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;
  static json::Result<ControlMetadata> deserialize(const json::Content& value);

  friend bool operator==(const ControlMetadata&, const ControlMetadata&) = default;
};

// Writes the member "control" with the metadata's object into the block or inline being
// written.
void write_control_entry(json::Emitter& out, const ControlMetadata& control);

}  // namespace qo::structured
