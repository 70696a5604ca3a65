#pragma once
// An element the readers do not model, kept as its XML text. The same record is an inline node
// and, through a shared handle, a block of a story.
#include <cstdint>
#include <optional>
#include <string>

namespace qo::model {

struct RawInlineXml {
  std::string xml;
  // Paragraph ordinal of the element (or of its first w:p) in its source part; set only when the
  // reader was asked to record source ordinals.
  std::optional<std::uint32_t> source_ordinal;

  bool operator==(const RawInlineXml&) const = default;
};

}  // namespace qo::model
