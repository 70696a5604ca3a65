#include "edit/seed/held_entries.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace qo::seed {

HeldEntries sorted_held_entries(HeldEntries gathered, std::size_t spare) {
  // Positions are sorted rather than entries, so each entry moves once; a mark has a few dozen.
  // Keys are told apart by their first eight bytes where they can, without reading them again.
  struct Ranked {
    std::uint64_t prefix;
    std::uint32_t at;
  };
  constexpr std::size_t kOnStack = 64;
  std::array<Ranked, kOnStack> small;
  std::unique_ptr<Ranked[]> large;
  Ranked* order = small.data();
  if (gathered.size() > kOnStack) {
    large = std::make_unique_for_overwrite<Ranked[]>(gathered.size());
    order = large.get();
  }
  auto key_of = [&](const Ranked& entry) { return gathered[entry.at].first.view(); };
  auto before = [&](const Ranked& a, const Ranked& b) {
    return a.prefix != b.prefix ? a.prefix < b.prefix : key_of(a) < key_of(b);
  };
  // Insertion sort: stable, so that of equal keys the last put stays last.
  for (std::uint32_t i = 0; i < gathered.size(); ++i) {
    const Ranked next{gathered[i].first.leading_bytes(), i};
    std::size_t at = i;
    for (; at > 0 && before(next, order[at - 1]); --at) order[at] = order[at - 1];
    order[at] = next;
  }
  HeldEntries sorted;
  sorted.reserve(gathered.size() + spare);
  for (std::size_t i = 0; i < gathered.size(); ++i) {
    const bool repeated = i + 1 < gathered.size() && order[i].prefix == order[i + 1].prefix &&
                          key_of(order[i]) == key_of(order[i + 1]);
    if (!repeated) sorted.push_back(std::move(gathered[order[i].at]));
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
