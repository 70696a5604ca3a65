#pragma once
// The entries of one shared map, in ascending byte order of their keys. Most maps hold a handful
// of entries: they live in one sorted array in the document's arena, sized by what the map is
// told it will hold, found by binary search and never freed one by one. Their values are held
// (see value_arena.h), so nothing in the array needs destroying. A map that outgrows the array
// moves to a search tree, so adding keys out of order stays logarithmic however large it grows.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/json/arena.h"
#include "edit/crdt/any.h"

namespace qo::crdt::detail {

inline constexpr std::uint32_t kNone = 0xFFFFFFFF;

// What a map entry or an embed unit holds: a plain value, or the shared type at `type`.
struct Stored {
  Any value;
  std::uint32_t type = kNone;
};

struct MapEntry {
  std::uint32_t clock = 0;
  Stored stored;
};

class MapEntries {
 public:
  MapEntries() = default;
  MapEntries(MapEntries&& other) noexcept
      : flat_(std::exchange(other.flat_, nullptr)),
        flat_size_(std::exchange(other.flat_size_, 0)),
        flat_capacity_(std::exchange(other.flat_capacity_, 0)),
        tree_(std::move(other.tree_)) {}
  MapEntries& operator=(MapEntries&& other) noexcept {
    flat_ = std::exchange(other.flat_, nullptr);
    flat_size_ = std::exchange(other.flat_size_, 0);
    flat_capacity_ = std::exchange(other.flat_capacity_, 0);
    tree_ = std::move(other.tree_);
    return *this;
  }

  std::size_t size() const { return tree_ ? tree_->entries.size() : flat_size_; }
  const MapEntry* find(std::string_view key) const;
  MapEntry* find(std::string_view key);
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  // Room for `count` entries in all, so a map filled in one go takes one array of its size.
  void reserve(std::size_t count, json::Arena& arena);
  // The entry under `key`, added empty when absent; the flag tells whether it was added. A new
  // flat key is kept in `arena`.
  std::pair<MapEntry*, bool> find_or_add(std::string_view key, json::Arena& arena);
  // False when the key was absent.
  bool erase(std::string_view key);

  // Calls `visit(key, entry)` for every entry in key order, the key as a std::string_view.
  template <class Visit>
  void for_each(Visit&& visit) const {
    if (tree_) {
      for (const auto& [key, entry] : tree_->entries) visit(std::string_view(key), entry);
    } else {
      for (std::uint32_t i = 0; i < flat_size_; ++i) visit(flat_[i].key.view(), flat_[i].entry);
    }
  }

 private:
  // Past this many entries inserting into the middle of the array would move too much.
  static constexpr std::size_t kFlatLimit = 32;
  struct FlatEntry {
    AnyText key;
    MapEntry entry;
  };
  // A large map: its entries in a search tree, where keys and entries stay put, and by key for
  // look-ups in constant time.
  struct Tree {
    std::map<std::string, MapEntry, std::less<>> entries;
    std::unordered_map<std::string_view, MapEntry*> index;
  };

  std::size_t flat_lower_bound(std::string_view key) const;
  void grow_flat(std::size_t capacity, json::Arena& arena);
  void move_to_tree();

  // In the arena; entries move by their bytes (none points into itself).
  FlatEntry* flat_ = nullptr;
  std::uint32_t flat_size_ = 0;
  std::uint32_t flat_capacity_ = 0;
  std::unique_ptr<Tree> tree_;  // set once the map outgrew the array, which is then empty
};

}  // namespace qo::crdt::detail
