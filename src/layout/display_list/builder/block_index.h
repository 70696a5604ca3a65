#pragma once
// Blocks found by the id their fragments carry: the number 7 and the text "7" name one block,
// and of several blocks with one id the first wins.
#include <span>
#include <string>
#include <unordered_map>

#include "common/json/value.h"
#include "layout/build_input/measured_block_in.h"

namespace qo::display_builder {

// A string id's own text; any other id's compact JSON text.
std::string blockIdText(const json::Value& id);

class BlockIndex {
 public:
  BlockIndex() = default;
  // Unsupported blocks are left out.
  explicit BlockIndex(std::span<const build_input::MeasuredBlockIn> measured);

  // The first block whose id has the same text as `id`, or null.
  const build_input::MeasuredBlockIn* find(const json::Value& id) const;

 private:
  std::unordered_map<std::string, const build_input::MeasuredBlockIn*> blocks_;
};

}  // namespace qo::display_builder
