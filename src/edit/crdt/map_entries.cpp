#include "edit/crdt/map_entries.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace qo::crdt::detail {

namespace {

// Room for a few entries when a map is not told how many it will hold.
constexpr std::size_t kFirstFlatCapacity = 4;
// Up to this many entries a look-up scans them instead of searching.
constexpr std::size_t kScanLimit = 12;

}  // namespace

std::size_t MapEntries::flat_lower_bound(std::string_view key) const {
  const FlatEntry* found = std::lower_bound(flat_, flat_ + flat_size_, key,
                                            [](const FlatEntry& entry, std::string_view k) { return entry.key.view() < k; });
  return static_cast<std::size_t>(found - flat_);
}

const MapEntry* MapEntries::find(std::string_view key) const {
  if (tree_) {
    auto found = tree_->index.find(key);
    return found == tree_->index.end() ? nullptr : found->second;
  }
  // A few entries are scanned: most keys differ from the one sought in length alone.
  if (flat_size_ <= kScanLimit) {
    for (std::uint32_t i = 0; i < flat_size_; ++i) {
      if (flat_[i].key.size() == key.size() && flat_[i].key.view() == key) return &flat_[i].entry;
    }
    return nullptr;
  }
  const std::size_t at = flat_lower_bound(key);
  return at < flat_size_ && flat_[at].key.view() == key ? &flat_[at].entry : nullptr;
}

MapEntry* MapEntries::find(std::string_view key) {
  return const_cast<MapEntry*>(static_cast<const MapEntries*>(this)->find(key));
}

// The old array stays in the arena unused; maps told their size never grow.
void MapEntries::grow_flat(std::size_t capacity, json::Arena& arena) {
  auto* grown = arena.allocate_array<FlatEntry>(capacity);
  if (flat_size_ > 0) std::memcpy(static_cast<void*>(grown), static_cast<const void*>(flat_), flat_size_ * sizeof(FlatEntry));
  flat_ = grown;
  flat_capacity_ = static_cast<std::uint32_t>(capacity);
}

void MapEntries::reserve(std::size_t count, json::Arena& arena) {
  if (!tree_ && count > flat_capacity_ && count <= kFlatLimit) grow_flat(count, arena);
}

void MapEntries::move_to_tree() {
  tree_ = std::make_unique<Tree>();
  for (std::uint32_t i = 0; i < flat_size_; ++i) {
    auto placed = tree_->entries.emplace_hint(tree_->entries.end(), flat_[i].key.str(), std::move(flat_[i].entry));
    tree_->index.emplace(placed->first, &placed->second);
  }
  flat_ = nullptr;
  flat_size_ = flat_capacity_ = 0;
}

std::pair<MapEntry*, bool> MapEntries::find_or_add(std::string_view key, json::Arena& arena) {
  if (!tree_ && flat_size_ >= kFlatLimit && find(key) == nullptr) move_to_tree();
  if (tree_) {
    if (auto known = tree_->index.find(key); known != tree_->index.end()) return {known->second, false};
    auto placed = tree_->entries.try_emplace(std::string(key)).first;
    tree_->index.emplace(placed->first, &placed->second);
    return {&placed->second, true};
  }
  // Keys mostly arrive in order: a key past the last one is appended without a search.
  std::size_t at = flat_size_;
  if (flat_size_ > 0 && !(flat_[flat_size_ - 1].key.view() < key)) {
    at = flat_lower_bound(key);
    if (at < flat_size_ && flat_[at].key.view() == key) return {&flat_[at].entry, false};
  }
  if (flat_size_ == flat_capacity_) grow_flat(std::max<std::size_t>(kFirstFlatCapacity, 2 * flat_capacity_), arena);
  std::memmove(static_cast<void*>(flat_ + at + 1), static_cast<const void*>(flat_ + at), (flat_size_ - at) * sizeof(FlatEntry));
  new (flat_ + at) FlatEntry{AnyText(arena, key), MapEntry{}};
  ++flat_size_;
  return {&flat_[at].entry, true};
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
  if (at >= flat_size_ || flat_[at].key.view() != key) return false;
  flat_[at].~FlatEntry();  // a held value and an arena key: nothing is freed
  std::memmove(static_cast<void*>(flat_ + at), static_cast<const void*>(flat_ + at + 1), (flat_size_ - at - 1) * sizeof(FlatEntry));
  --flat_size_;
  return true;
}

}  // namespace qo::crdt::detail
