#pragma once
// The outline level of a heading and where that level comes from.
#include <cstdint>
#include <string>
#include <variant>

#include "common/json/error.h"
#include "common/json/fwd.h"

namespace qo::structured {

// The level comes from the paragraph's own properties, or no other source gives it.
struct DirectOutline {
  friend bool operator==(const DirectOutline&, const DirectOutline&) = default;
};
// The paragraph style `style_id` sets the level.
struct StyleOutline {
  std::string style_id;
  friend bool operator==(const StyleOutline&, const StyleOutline&) = default;
};
// The document's default paragraph properties set the level.
struct DocumentDefaultOutline {
  friend bool operator==(const DocumentDefaultOutline&, const DocumentDefaultOutline&) = default;
};
// No properties set a level; the style id "Heading<d>" or "heading<d>" gives d - 1.
struct BuiltinStyleIdOutline {
  std::string style_id;
  friend bool operator==(const BuiltinStyleIdOutline&, const BuiltinStyleIdOutline&) = default;
};

struct OutlineSource {
  using Kind = std::variant<DirectOutline, StyleOutline, DocumentDefaultOutline, BuiltinStyleIdOutline>;
  Kind kind;
  static json::Result<OutlineSource> deserialize(const json::Content& value);
  friend bool operator==(const OutlineSource&, const OutlineSource&) = default;
};

struct HeadingInfo {
  std::uint8_t outline_level = 0;  // 0 for the top level
  OutlineSource source;

  void serialize(json::Emitter& out) const;
  std::uint64_t json_len() const;
  static json::Result<HeadingInfo> deserialize(const json::Content& value);

  friend bool operator==(const HeadingInfo&, const HeadingInfo&) = default;
};

}  // namespace qo::structured
