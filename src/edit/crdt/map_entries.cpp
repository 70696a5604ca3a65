#include "edit/crdt/map_entries.h"

#include <algorithm>

namespace qo::crdt::detail {

namespace {

// Room for a whole paragraph mark's properties in the first allocation.
constexpr std::size_t kFirstFlatCapacity = 8;
// Up to this many entries a look-up scans them instead of searching.
constexpr std::size_t kScanLimit = 12;

}  // namespace

MapEntries::Flat::iterator MapEntries::flat_lower_bound(std::string_view key) {
  return std::lower_bound(flat_.begin(), flat_.end(), key,
                          [](const auto& entry, std::string_view k) { return std::string_view(entry.first) < k; });
}

MapEntries::Flat::const_iterator MapEntries::flat_lower_bound(std::string_view key) const {
  return std::lower_bound(flat_.begin(), flat_.end(), key,
                          [](const auto& entry, std::string_view k) { return std::string_view(entry.first) < k; });
}

const MapEntry* MapEntries::find(std::string_view key) const {
  if (tree_) {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : found->second;
  }
  // A few entries are scanned: most keys differ from the one sought in length alone.
  if (flat_.size() <= kScanLimit) {
    for (const auto& [entry_key, entry] : flat_) {
      if (entry_key.size() == key.size() && std::string_view(entry_key) == key) return &entry;
    }
    return nullptr;
  }
  auto found = flat_lower_bound(key);
  return found != flat_.end() && found->first == key ? &found->second : nullptr;
}

MapEntry* MapEntries::find(std::string_view key) {
  return const_cast<MapEntry*>(static_cast<const MapEntries*>(this)->find(key));
}

std::pair<MapEntry*, bool> MapEntries::find_or_add(std::string key) {
  if (!tree_ && flat_.size() >= kFlatLimit && find(key) == nullptr) {
    tree_ = std::make_unique<Tree>();
    for (auto& [moved_key, entry] : flat_) {
      auto placed = tree_->emplace_hint(tree_->end(), std::move(moved_key), std::move(entry));
      index_.emplace(placed->first, &placed->second);
    }
    Flat().swap(flat_);
  }
  if (tree_) {
    if (auto known = index_.find(key); known != index_.end()) return {known->second, false};
    auto placed = tree_->try_emplace(std::move(key)).first;
    index_.emplace(placed->first, &placed->second);
    return {&placed->second, true};
  }
  // Keys mostly arrive in order: a key past the last one is appended without a search.
  if (flat_.empty() || std::string_view(flat_.back().first) < std::string_view(key)) {
    if (flat_.empty()) flat_.reserve(kFirstFlatCapacity);
    flat_.emplace_back(std::move(key), MapEntry{});
    return {&flat_.back().second, true};
  }
  auto found = flat_lower_bound(key);
  if (found != flat_.end() && found->first == key) return {&found->second, false};
  found = flat_.emplace(found, std::move(key), MapEntry{});
  return {&found->second, true};
}

bool MapEntries::erase(std::string_view key) {
  if (tree_) {
    auto found = tree_->find(key);
    if (found == tree_->end()) return false;
    index_.erase(std::string_view(found->first));
    tree_->erase(found);
    return true;
  }
  auto found = flat_lower_bound(key);
  if (found == flat_.end() || found->first != key) return false;
  flat_.erase(found);
  return true;
}

}  // namespace qo::crdt::detail
