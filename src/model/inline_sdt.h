#pragma once
// A content control among a paragraph's inline content.
#include <vector>

#include "model/inline_node.h"
#include "model/sdt_properties.h"

namespace qo::model {

struct InlineSdt {
  SdtProperties properties;
  std::vector<InlineNode> content;

  bool operator==(const InlineSdt&) const = default;
};

}  // namespace qo::model
