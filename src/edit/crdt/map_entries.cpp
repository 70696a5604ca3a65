#include "edit/crdt/map_entries.h"

#include <algorithm>

namespace qo::crdt::detail {

namespace {

// Room for a whole paragraph mark's properties in the first allocation.
constexpr std::size_t kFirstFlatCapacity = 8;
// Up to this many entries a look-up scans them instead of searching.
constexpr std::size_t kScanLimit = 12;

}  // namespace

std::size_t MapEntries::flat_lower_bound(std::string_view key) const {
  const FlatEntry* found = std::lower_bound(flat_.begin(), flat_.end(), key,
                                            [](const FlatEntry& entry, std::string_view k) { return entry.key.view() < k; });
  return static_cast<std::size_t>(found - flat_.begin());
}

const MapEntry* MapEntries::find(std::string_view key) const {
  if (tree_) {
    auto found = tree_->index.find(key);
    return found == tree_->index.end() ? nullptr : found->second;
  }
  // A few entries are scanned: most keys differ from the one sought in length alone.
  if (flat_.size() <= kScanLimit) {
    for (const FlatEntry& flat : flat_) {
      if (flat.key.size() == key.size() && flat.key.view() == key) return &flat.entry;
    }
    return nullptr;
  }
  const std::size_t at = flat_lower_bound(key);
  return at < flat_.size() && flat_[at].key.view() == key ? &flat_[at].entry : nullptr;
}

MapEntry* MapEntries::find(std::string_view key) {
  return const_cast<MapEntry*>(static_cast<const MapEntries*>(this)->find(key));
}

std::pair<MapEntry*, bool> MapEntries::find_or_add(std::string_view key) {
  if (!tree_ && flat_.size() >= kFlatLimit && find(key) == nullptr) {
    tree_ = std::make_unique<Tree>();
    for (FlatEntry& flat : flat_) {
      auto placed = tree_->entries.emplace_hint(tree_->entries.end(), flat.key.str(), std::move(flat.entry));
      tree_->index.emplace(placed->first, &placed->second);
    }
    flat_ = Flat();
  }
  if (tree_) {
    if (auto known = tree_->index.find(key); known != tree_->index.end()) return {known->second, false};
    auto placed = tree_->entries.try_emplace(std::string(key)).first;
    tree_->index.emplace(placed->first, &placed->second);
    return {&placed->second, true};
  }
  // Keys mostly arrive in order: a key past the last one is appended without a search.
  if (flat_.empty() || flat_.back().key.view() < key) {
    if (flat_.capacity() == 0) flat_.reserve(kFirstFlatCapacity);
    flat_.push_back(FlatEntry{AnyText(key), MapEntry{}});
    return {&flat_.back().entry, true};
  }
  const std::size_t at = flat_lower_bound(key);
  if (at < flat_.size() && flat_[at].key.view() == key) return {&flat_[at].entry, false};
  FlatEntry* placed = flat_.insert(flat_.begin() + at, FlatEntry{AnyText(key), MapEntry{}});
  return {&placed->entry, true};
}

bool MapEntries::erase(std::string_view key) {
  if (tree_) {
    auto found = tree_->entries.find(key);
    if (found == tree_->entries.end()) return false;
    tree_->index.erase(std::string_view(found->first));
    tree_->entries.erase(found);
    return true;
  }
  const std::size_t at = flat_lower_bound(key);
  if (at >= flat_.size() || flat_[at].key.view() != key) return false;
  flat_.erase(flat_.begin() + at);
  return true;
}

}  // namespace qo::crdt::detail
