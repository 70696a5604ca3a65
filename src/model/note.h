#pragma once
// One footnote or endnote with its content and what is kept of its own XML.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/block_content.h"
#include "model/raw_attribute.h"

namespace qo::model {

struct Note {
  std::string type;  // "footnote" or "endnote"
  double id = 0.0;
  std::string note_type;
  std::vector<BlockContent> content;
  std::vector<RawAttribute> custom_root_bindings;
  std::optional<std::string> verbatim_xml;
  std::optional<std::uint32_t> source_ordinal;

  friend bool operator==(const Note&, const Note&) = default;
};

}  // namespace qo::model
