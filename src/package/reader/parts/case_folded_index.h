#pragma once
// Finds the first of a sequence of names equal to a wanted name with ASCII letters compared
// without regard to case, in constant time instead of a scan. Positions are those of the sequence.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qo::reader {

class CaseFoldedIndex {
 public:
  // Records `name` at `position` unless an earlier name already folds to the same text.
  void add(std::string_view name, std::size_t position);
  std::optional<std::size_t> find(std::string_view name) const;
  void clear() { first_.clear(); }

 private:
  // Hashes a folded name held as a string or seen as a view alike, so a lookup needs no copy.
  struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view folded) const {
      return std::hash<std::string_view>{}(folded);
    }
  };

  std::unordered_map<std::string, std::size_t, FoldedHash, std::equal_to<>> first_;
};

}  // namespace qo::reader
