#include "edit/seed/held_entries.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace qo::seed {

HeldEntries sorted_held_entries(HeldEntries gathered, std::size_t spare) {
  // Positions are sorted rather than entries, so each entry moves once; a mark has a few dozen.
  constexpr std::size_t kOnStack = 64;
  std::array<std::uint32_t, kOnStack> small;
  std::unique_ptr<std::uint32_t[]> large;
  std::uint32_t* order = small.data();
  if (gathered.size() > kOnStack) {
    large = std::make_unique_for_overwrite<std::uint32_t[]>(gathered.size());
    order = large.get();
  }
  auto key_of = [&](std::uint32_t at) { return gathered[at].first.view(); };
  // Insertion sort: stable, so that of equal keys the last put stays last.
  for (std::uint32_t i = 0; i < gathered.size(); ++i) {
    std::size_t at = i;
    for (; at > 0 && key_of(i) < key_of(order[at - 1]); --at) order[at] = order[at - 1];
    order[at] = i;
  }
  HeldEntries sorted;
  sorted.reserve(gathered.size() + spare);
  for (std::size_t i = 0; i < gathered.size(); ++i) {
    if (i + 1 < gathered.size() && key_of(order[i]) == key_of(order[i + 1])) continue;
    sorted.push_back(std::move(gathered[order[i]]));
  }
  return sorted;
}

void put_held_entry(HeldEntries& entries, crdt::ValueArena& values, std::string_view key, crdt::Any value) {
  const auto at = std::lower_bound(entries.begin(), entries.end(), key,
                                   [](const auto& entry, std::string_view wanted) { return entry.first.view() < wanted; });
  if (at != entries.end() && at->first.view() == key) {
    at->second = std::move(value);
    return;
  }
  entries.emplace(at, values.key(key), std::move(value));
}

}  // namespace qo::seed
