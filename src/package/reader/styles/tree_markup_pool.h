#pragma once
// Records read from small fragments of one tree's markup, kept by the markup, so that property
// elements written alike share one record instead of reading and holding their own: the
// conditional formats of table styles mostly repeat the cell and run properties of another one.
// Unlike MarkupPool, the pool views the markup in place, so the tree must outlive it, and it keeps
// every distinct fragment it is given, not only recent ones.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "package/reader/properties/markup_pool.h"
#include "xml/xml_node.h"

namespace qo::reader {

template <class Record>
class TreeMarkupPool {
 public:
  // What markup written as `markup`, of viewed_markup_digest `digest`, read as before, else null;
  // valid until the next remember().
  const Record* find(const xml::XmlElement& markup, std::uint64_t digest) const {
    if (slots_.empty()) return nullptr;
    for (std::uint32_t at = slots_[place_of(digest)].latest; at != kNone; at = entries_[at].earlier) {
      if (same_markup(markup, *entries_[at].markup)) return &entries_[at].record;
    }
    return nullptr;
  }

  // Room for `count` fragments, so that a reader that knows about how many it will give does
  // not move the kept ones while the pool grows.
  void reserve(std::size_t count) {
    entries_.reserve(count);
    while (2 * count > slots_.size()) grow();
  }

  // Keeps what `markup`, of viewed_markup_digest `digest`, read as. Markup whose digest a few kept
  // fragments have already is not kept, so that a lookup compares a few fragments at most.
  void remember(const xml::XmlElement& markup, std::uint64_t digest, Record record) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    Slot& slot = slots_[place_of(digest)];
    if (slot.latest == kNone) {
      slot.digest = digest;
      ++used_;
    }
    std::size_t sharing = 0;
    for (std::uint32_t at = slot.latest; at != kNone; at = entries_[at].earlier) {
      if (++sharing == kMostPerDigest) return;
    }
    entries_.push_back(Entry{&markup, std::move(record), slot.latest});
    slot.latest = static_cast<std::uint32_t>(entries_.size() - 1);
  }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  static constexpr std::size_t kMostPerDigest = 4;

  struct Entry {
    const xml::XmlElement* markup;
    Record record;
    std::uint32_t earlier;  // the entry kept before it under the same digest, or kNone
  };
  // Each digest's newest entry, in a table open by linear probing and kept at most half full:
  // a sheet remembers a fragment per style, and a node per digest would cost an allocation each.
  struct Slot {
    std::uint64_t digest = 0;
    std::uint32_t latest = kNone;  // kNone for a free slot
  };

  // The slot holding `digest`, else the free slot where it goes; the table has a free slot.
  std::size_t place_of(std::uint64_t digest) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = static_cast<std::size_t>((digest * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (slots_[at].latest != kNone && slots_[at].digest != digest) at = (at + 1) & mask;
    return at;
  }

  void grow() {
    std::vector<Slot> kept = std::move(slots_);
    slots_.assign(kept.empty() ? 16 : 2 * kept.size(), Slot{});
    for (const Slot& slot : kept) {
      if (slot.latest != kNone) slots_[place_of(slot.digest)] = slot;
    }
  }

  std::vector<Entry> entries_;
  std::vector<Slot> slots_;  // a power of two of them, or none
  std::size_t used_ = 0;     // the slots holding a digest
};

}  // namespace qo::reader
