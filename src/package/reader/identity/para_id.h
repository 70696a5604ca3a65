#pragma once
// The paragraph id rule (w14:paraId): reading an id, collecting the ids a package already uses,
// and drawing a fresh id that collides with none of them.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "package/reader/parts/package_entry.h"

namespace qo::reader {

// Exactly eight hexadecimal digits (either case) whose value is below 0x80000000.
std::optional<std::uint32_t> parse_para_id(std::string_view text);

// The ids in use. A package may hold millions of ids, so those scanned from its parts sit in one
// sorted array (four bytes each); ids added afterwards (at most one per paragraph) sit apart.
class ParaIdSet {
 public:
  ParaIdSet() = default;
  explicit ParaIdSet(std::vector<std::uint32_t> ids);  // any order, repeats allowed

  bool contains(std::uint32_t id) const;
  void insert(std::uint32_t id);
  bool empty() const { return scanned_.empty() && added_.empty(); }
  std::size_t size() const { return scanned_.size() + added_.size(); }

  // The smallest id from 1 up to 0x7FFFFFFE not in the set. The set only grows, so every value
  // below the last answer stays taken and the next search resumes there.
  std::optional<std::uint32_t> first_free();

 private:
  std::vector<std::uint32_t> scanned_;     // sorted, unique
  std::unordered_set<std::uint32_t> added_;  // never in `scanned_`
  std::uint32_t scan_from_ = 1;
};

inline constexpr std::uint32_t kLargestDrawnParaId = 0x7FFFFFFE;
inline constexpr std::uint32_t kHashedParaIdAttempts = 64;

// Candidate `attempt` for `seed`: FNV-1a 64 over the seed, a 0xFF byte and the attempt as four
// bytes (least significant first), taken into 1..=0x7FFFFFFE.
std::uint32_t hashed_para_id_candidate(std::span<const std::uint8_t> seed, std::uint32_t attempt);

// A fresh id for `seed`: 64 hashed candidates, then the smallest free value; absent only when
// every id of 1..=0x7FFFFFFE is taken. The same seed and set always give the same id.
std::optional<std::uint32_t> allocate_para_id(std::span<const std::uint8_t> seed, ParaIdSet& used);
std::optional<std::uint32_t> allocate_para_id(std::string_view seed, ParaIdSet& used);

// Every paraId or paraIdParent value (any prefix) of one XML part; a read error ends the scan.
void scan_para_id_attributes(std::string_view xml, std::vector<std::uint32_t>& out);

// The ids of every entry whose name ends with ".xml" in any letter case.
ParaIdSet collect_used_para_ids(std::span<const PackageEntry> entries);

}  // namespace qo::reader
