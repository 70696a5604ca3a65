/*
 * Measures what a read charges to a parse budget, charges it again for a repeat, and compares
 * parts and limits to recognise that repeat. A caller takes budget_counters_of before a read and
 * budget_charges_since after it, then passes the difference to charge_remembered. These functions
 * walk kMemoCounters in the same order, so an index means the same counter in every BudgetCounters
 * array.
 */
#include "package/reader/part_read_memo.h"

#include <cstring>

namespace qo::reader {
namespace {

// Member pointers let one loop serve all counters. A table shorter than BudgetCounters would still
// compile but end in null member pointers, so the two must grow together.
struct MemoCounter {
  std::uint64_t package::ParseBudget::*counter;
  std::uint64_t package::ParseLimits::*limit;
};

// Each counter of a budget with the limit it is charged against.
constexpr std::array<MemoCounter, std::tuple_size_v<BudgetCounters>> kMemoCounters = {{
    {&package::ParseBudget::xmlBytes, &package::ParseLimits::xmlBytes},
    {&package::ParseBudget::xmlEvents, &package::ParseLimits::xmlEvents},
    {&package::ParseBudget::xmlTextBytes, &package::ParseLimits::xmlTextBytes},
    {&package::ParseBudget::relationships, &package::ParseLimits::relationships},
    {&package::ParseBudget::leafValues, &package::ParseLimits::leafValues},
    {&package::ParseBudget::blocks, &package::ParseLimits::blocks},
    {&package::ParseBudget::paragraphs, &package::ParseLimits::paragraphs},
    {&package::ParseBudget::tables, &package::ParseLimits::tables},
    {&package::ParseBudget::tableRows, &package::ParseLimits::tableRows},
    {&package::ParseBudget::tableCells, &package::ParseLimits::tableCells},
    {&package::ParseBudget::notes, &package::ParseLimits::notes},
    {&package::ParseBudget::comments, &package::ParseLimits::comments},
}};

}  // namespace

BudgetCounters budget_counters_of(const package::ParseBudget& budget) {
  BudgetCounters counters{};
  for (std::size_t i = 0; i < kMemoCounters.size(); ++i) {
    counters[i] = budget.*kMemoCounters[i].counter;
  }
  return counters;
}

// `before` must be an earlier snapshot of the same budget, since the unsigned subtraction wraps if
// a counter is now lower.
BudgetCounters budget_charges_since(const package::ParseBudget& budget,
                                    const BudgetCounters& before) {
  BudgetCounters charges = budget_counters_of(budget);
  for (std::size_t i = 0; i < charges.size(); ++i) charges[i] -= before[i];
  return charges;
}

bool charge_remembered(package::ParseBudget& budget, const BudgetCounters& charges) {
  // Checks every counter before adding to any, so a refusal leaves the budget untouched for the
  // fresh read.
  for (std::size_t i = 0; i < kMemoCounters.size(); ++i) {
    const std::uint64_t total = budget.*kMemoCounters[i].counter;
    const std::uint64_t limit = budget.limits.*kMemoCounters[i].limit;
    // Subtracting from the limit avoids overflow in a sum, and the first test keeps that
    // subtraction from wrapping. With limit 100 and total 70, a charge of 30 passes and 31 fails,
    // because 70 > 69.
    if (charges[i] > limit || total > limit - charges[i]) return false;
  }
  for (std::size_t i = 0; i < kMemoCounters.size(); ++i) {
    budget.*kMemoCounters[i].counter += charges[i];
  }
  return true;
}

bool same_parse_limits(const package::ParseLimits& a, const package::ParseLimits& b) {
  for (const package::ParseLimitField& field : package::kParseLimitFields) {
    if (a.*field.member != b.*field.member) return false;
  }
  return true;
}

bool same_part_bytes(const std::vector<std::uint8_t>& kept, std::span<const std::uint8_t> bytes) {
  return kept.size() == bytes.size() &&
         (bytes.empty() || std::memcmp(kept.data(), bytes.data(), bytes.size()) == 0);
}

std::uint64_t part_fingerprint(std::span<const std::uint8_t> bytes) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t hash = bytes.size() * kMultiplier;
  std::size_t at = 0;
  // Takes whole 8-byte words, then single bytes: 19 bytes make two words and three bytes. memcpy
  // allows any alignment but reads in native byte order, so the value suits use within a process,
  // not storage.
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 29;
  }
  for (; at < bytes.size(); ++at) hash = (hash ^ bytes[at]) * kMultiplier;
  // Zero marks an unused place in the memo's zero-filled list of seen fingerprints, so a real hash
  // of 0 would look already seen.
  return hash == 0 ? 1 : hash;
}

}  // namespace qo::reader
