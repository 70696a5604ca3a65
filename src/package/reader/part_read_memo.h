#pragma once
// The records of parts that many packages share byte for byte (the theme, settings, font table and
// numbering of one template), remembered by the part's exact bytes and the limits it was read
// under. A repeat takes a copy of the remembered record instead of parsing again, and is charged
// the counters the first read charged, so every limit acts as on a fresh read: when a charge
// would pass a limit, the memo stands aside and the fresh read reports the fault.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "package/parse_budget.h"

namespace qo::reader {

// Every running counter of a budget, or what one read added to them.
using BudgetCounters = std::array<std::uint64_t, 12>;

BudgetCounters budget_counters_of(const package::ParseBudget& budget);
BudgetCounters budget_charges_since(const package::ParseBudget& budget,
                                    const BudgetCounters& before);
// Adds the charges when every counter stays within its limit; otherwise changes nothing and
// returns false.
bool charge_remembered(package::ParseBudget& budget, const BudgetCounters& charges);
bool same_parse_limits(const package::ParseLimits& a, const package::ParseLimits& b);
bool same_part_bytes(const std::vector<std::uint8_t>& kept, std::span<const std::uint8_t> bytes);
// A cheap hash of a part's bytes, never 0, that tells parts read before from new ones.
std::uint64_t part_fingerprint(std::span<const std::uint8_t> bytes);

// A few recent records of one kind of part, read from parts of at most `LargestPart` bytes; safe
// to use from concurrent opens. Records costly to copy are kept only from a part's second read
// (`KeepOnFirstRead` false), so parts seen once cost no copy.
template <class Record, std::size_t Slots = 4, std::size_t LargestPart = 256 * 1024,
          bool KeepOnFirstRead = true>
class PartReadMemo {
 public:
  // What the caller snapshots before a fresh read, to remember it afterwards.
  struct Pending {
    BudgetCounters before;
    bool rememberable = false;
  };

  // A copy of the record read from these bytes under the budget's limits, its charges taken.
  std::optional<Record> find(std::span<const std::uint8_t> bytes, package::ParseBudget& budget) {
    return find(bytes, budget, [](const Record&) { return true; });
  }

  // The same for a read that depends on more than the bytes: `read_alike` tells whether a
  // remembered record was read with the same other inputs.
  template <class ReadAlike>
  std::optional<Record> find(std::span<const std::uint8_t> bytes, package::ParseBudget& budget,
                             const ReadAlike& read_alike) {
    if (budget.record_source_ordinals) return std::nullopt;  // records may then carry positions
    const std::lock_guard lock(mutex_);
    for (Slot& slot : slots_) {
      if (!same_part_bytes(slot.bytes, bytes) || !same_parse_limits(slot.limits, budget.limits) ||
          !read_alike(slot.record)) {
        continue;
      }
      if (!charge_remembered(budget, slot.charges)) return std::nullopt;
      slot.last_use = ++clock_;
      return slot.record;
    }
    return std::nullopt;
  }

  Pending start(std::span<const std::uint8_t> bytes, const package::ParseBudget& budget) const {
    return {budget_counters_of(budget),
            !budget.record_source_ordinals && bytes.size() <= LargestPart};
  }

  // Remembers what a fresh read of `bytes` made (`make_record()`), in place of the least recently
  // used record.
  template <class MakeRecord>
  void keep(const Pending& pending, std::span<const std::uint8_t> bytes,
            const package::ParseBudget& budget, const MakeRecord& make_record) {
    if (!pending.rememberable) return;
    const std::uint64_t fingerprint = KeepOnFirstRead ? 0 : part_fingerprint(bytes);
    const std::lock_guard lock(mutex_);
    if (!KeepOnFirstRead && !seen_before(fingerprint)) return;
    Slot* target = nullptr;
    if (slots_.size() < Slots) {
      target = &slots_.emplace_back();
    } else {
      target = &slots_.front();
      for (Slot& slot : slots_) {
        if (slot.last_use < target->last_use) target = &slot;
      }
    }
    target->bytes.assign(bytes.begin(), bytes.end());
    target->limits = budget.limits;
    target->charges = budget_charges_since(budget, pending.before);
    target->record = make_record();
    target->last_use = ++clock_;
  }

 private:
  struct Slot {
    std::vector<std::uint8_t> bytes;
    package::ParseLimits limits;
    BudgetCounters charges{};
    Record record;
    std::uint64_t last_use = 0;
  };

  // True when the fingerprint is among the last few read afresh; adds it otherwise.
  bool seen_before(std::uint64_t fingerprint) {
    for (const std::uint64_t seen : seen_) {
      if (seen == fingerprint) return true;
    }
    seen_[seen_next_] = fingerprint;
    seen_next_ = (seen_next_ + 1) % seen_.size();
    return false;
  }

  std::mutex mutex_;
  std::vector<Slot> slots_;
  std::uint64_t clock_ = 0;
  std::array<std::uint64_t, 8> seen_{};
  std::size_t seen_next_ = 0;
};

}  // namespace qo::reader
