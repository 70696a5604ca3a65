#pragma once
// A content control around whole blocks (a block-level w:sdt).
#include <string>
#include <vector>

#include "model/block_content.h"
#include "model/sdt_properties.h"

namespace qo::model {

struct BlockSdt {
  std::string type = "blockSdt";
  SdtProperties properties;
  std::vector<BlockContent> content;

  bool operator==(const BlockSdt&) const = default;
};

}  // namespace qo::model
