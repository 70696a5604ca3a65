#pragma once
// Records read from small fragments of one tree's markup, kept by the markup, so that property
// elements written alike share one record instead of reading and holding their own: the
// conditional formats of table styles mostly repeat the cell and run properties of another one.
// Unlike MarkupPool, the pool views the markup in place, so the tree must outlive it, and it keeps
// every distinct fragment it is given, not only recent ones.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "package/reader/markup_pool.h"
#include "xml/xml_node.h"

namespace qo::reader {

template <class Record>
class TreeMarkupPool {
 public:
  // What markup written as `markup`, of viewed_markup_digest `digest`, read as before, else null;
  // valid until the next remember().
  const Record* find(const xml::XmlElement& markup, std::uint64_t digest) const {
    const auto found = latest_.find(digest);
    if (found == latest_.end()) return nullptr;
    for (std::uint32_t at = found->second; at != kNone; at = entries_[at].earlier) {
      if (same_markup(markup, *entries_[at].markup)) return &entries_[at].record;
    }
    return nullptr;
  }

  // Keeps what `markup`, of viewed_markup_digest `digest`, read as. Markup whose digest a few kept
  // fragments have already is not kept, so that a lookup compares a few fragments at most.
  void remember(const xml::XmlElement& markup, std::uint64_t digest, Record record) {
    const auto [slot, added] = latest_.try_emplace(digest, kNone);
    std::size_t sharing = 0;
    for (std::uint32_t at = slot->second; at != kNone; at = entries_[at].earlier) {
      if (++sharing == kMostPerDigest) return;
    }
    entries_.push_back(Entry{&markup, std::move(record), slot->second});
    slot->second = static_cast<std::uint32_t>(entries_.size() - 1);
  }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  static constexpr std::size_t kMostPerDigest = 4;

  struct Entry {
    const xml::XmlElement* markup;
    Record record;
    std::uint32_t earlier;  // the entry kept before it under the same digest, or kNone
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::uint64_t, std::uint32_t> latest_;  // each digest's newest entry
};

}  // namespace qo::reader
