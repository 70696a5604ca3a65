#include "package/reader/parts/case_folded_index.h"

#include <array>

#include "common/ascii.h"

namespace qo::reader {
namespace {

// Part names are short: one that fits is folded into a buffer on the stack, not a new string.
constexpr std::size_t kFoldedOnStack = 128;

}  // namespace

void CaseFoldedIndex::add(std::string_view name, std::size_t position) {
  first_.try_emplace(ascii_lower(name), position);
}

std::optional<std::size_t> CaseFoldedIndex::find(std::string_view name) const {
  std::array<char, kFoldedOnStack> buffer;
  std::string heap;
  std::string_view key;
  if (name.size() <= buffer.size()) {
    for (std::size_t i = 0; i < name.size(); ++i) buffer[i] = ascii_lower_byte(name[i]);
    key = std::string_view(buffer.data(), name.size());
  } else {
    heap = ascii_lower(name);
    key = heap;
  }
  const auto found = first_.find(key);
  if (found == first_.end()) return std::nullopt;
  return found->second;
}

}  // namespace qo::reader
