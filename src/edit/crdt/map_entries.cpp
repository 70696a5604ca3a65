#include "edit/crdt/map_entries.h"

#include <algorithm>

namespace qo::crdt::detail {

namespace {

// Room for a whole paragraph mark's properties in the first allocation.
constexpr std::size_t kFirstFlatCapacity = 8;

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
    auto found = tree_->find(key);
    return found == tree_->end() ? nullptr : &found->second;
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
    for (auto& [moved_key, entry] : flat_) tree_->emplace_hint(tree_->end(), std::move(moved_key), std::move(entry));
    Flat().swap(flat_);
  }
  if (tree_) {
    auto [found, added] = tree_->try_emplace(std::move(key));
    return {&found->second, added};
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
    tree_->erase(found);
    return true;
  }
  auto found = flat_lower_bound(key);
  if (found == flat_.end() || found->first != key) return false;
  flat_.erase(found);
  return true;
}

}  // namespace qo::crdt::detail
