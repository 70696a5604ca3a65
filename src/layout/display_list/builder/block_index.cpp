/*
 * Maps id text to measured blocks so that a fragment's id leads to its block. Building and finding
 * both go through blockIdText, which is what makes equal texts meet. The map stores pointers into
 * the caller's span, so those entries must outlive the index and stay in place.
 */
#include "layout/display_list/builder/block_index.h"

#include "common/json/emit.h"

namespace qo::display_builder {

namespace {

const json::Value* id_of(const build_input::BlockIn& block) {
  return std::visit(
      [](const auto& b) -> const json::Value* {
        // Decided at compile time for each block type: one without an id member yields null and is
        // skipped.
        if constexpr (requires { b.id; })
          return &b.id;
        else
          return nullptr;
      },
      block);
}

}  // namespace

std::string blockIdText(const json::Value& id) {
  if (id.is_string()) return std::string(id.as_string());
  return json::to_compact_text(id);
}

BlockIndex::BlockIndex(std::span<const build_input::MeasuredBlockIn> measured) {
  // try_emplace leaves an existing key alone, which keeps the first of several blocks with one id.
  for (const auto& entry : measured)
    if (const json::Value* id = id_of(entry.block)) blocks_.try_emplace(blockIdText(*id), &entry);
}

const build_input::MeasuredBlockIn* BlockIndex::find(const json::Value& id) const {
  if (blocks_.empty()) return nullptr;
  const auto found = blocks_.find(blockIdText(id));
  return found == blocks_.end() ? nullptr : found->second;
}

}  // namespace qo::display_builder
