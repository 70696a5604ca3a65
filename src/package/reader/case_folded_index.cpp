/*
 * Maps names to positions, ignoring ASCII case by lowering the key on both add and lookup.
 */
#include "package/reader/case_folded_index.h"

#include "package/reader/ascii_case.h"

namespace qo::reader {

void CaseFoldedIndex::add(std::string_view name, std::size_t position) {
  // try_emplace keeps the first position when a later name differs only in case.
  first_.try_emplace(ascii_lower(name), position);
}

std::optional<std::size_t> CaseFoldedIndex::find(std::string_view name) const {
  const auto found = first_.find(ascii_lower(name));
  if (found == first_.end()) return std::nullopt;
  return found->second;
}

}  // namespace qo::reader
