#pragma once
// The places of style definitions by exact style id. It holds positions only and reads each id
// from the definitions themselves, in one flat table probed in order, so building it for a styles
// part of a thousand styles costs one array instead of a node and a key copy per style.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/style_sheet.h"

namespace qo::reader {

class StyleIdIndex {
 public:
  using Definitions = std::vector<model::StyleDefinition>;

  // Room for `count` ids without growing.
  void reserve(std::size_t count);
  // The place of the definition whose id is `id`.
  std::optional<std::size_t> find(std::string_view id, const Definitions& definitions) const;
  // Adds the definition at `position` under its id unless a definition with that id is indexed
  // already: that one's place and false, else `position` and true.
  std::pair<std::size_t, bool> emplace(std::size_t position, const Definitions& definitions);
  void clear();

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t position = kEmpty;
  };

  static std::uint32_t hash_of(std::string_view id);
  // The slot holding `id`, or the empty slot where it would go.
  std::size_t probe(std::string_view id, std::uint32_t hash, const Definitions& definitions) const;
  void grow_to(std::size_t slot_count);

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace qo::reader
