#pragma once
// The numbering of a list item: instance, abstract definition, level, format, marker.
#include <cstdint>
#include <optional>
#include <string>

#include "common/json/error.h"
#include "common/json/fwd.h"

namespace qo::structured {

// What separates the marker from the paragraph's text.
enum class ListMarkerSuffix : std::uint8_t { Tab, Space, Nothing };

struct ListInfo {
  std::string num_id;                          // as text, even when it holds digits
  std::optional<std::string> abstract_num_id;  // as text
  std::uint8_t level = 0;                      // 0 is the outermost level
  std::string format;                          // "decimal", "bullet", ...
  std::optional<std::string> marker;           // the marker's text
  ListMarkerSuffix suffix = ListMarkerSuffix::Tab;
  bool marker_hidden = false;

  // The whole "list" member of the block being written: the key, ":" and the object (the
  // emitter puts the "," before it unless it is the object's first member).
  void serialize(json::Emitter& out) const;
  // The length of that member, without a separator.
  std::uint64_t json_len() const;
  static json::Result<ListInfo> deserialize(const json::Content& value);

  friend bool operator==(const ListInfo&, const ListInfo&) = default;
};

}  // namespace qo::structured
