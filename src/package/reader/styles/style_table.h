#pragma once
// Resolved style definitions by exact style id, in the order the styles part first names each
// id. The first default character style is found once, when the table is built, so that every
// run can ask for it without scanning the styles again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "model/style_sheet.h"

namespace qo::reader {

class StyleTable {
 public:
  // Each style id with the place of its definition, in a table open by linear probing that keeps
  // places only: the ids stay in the definitions, so filing a style allocates nothing and copies
  // no text. Style ids are short, so they are mixed a word at a time.
  class Index {
   public:
    // Room for `count` ids, so that filing them does not grow the table.
    void reserve(std::size_t count);
    // The place of the definition of id `id` among `definitions`, the ones filed, else none.
    std::optional<std::size_t> find(std::string_view id,
                                    std::span<const model::StyleDefinition> definitions) const;
    // Files `place`, whose definition among `definitions` has id `id`, unless a definition of
    // that id is filed already: the place filed under the id, and whether it is `place`.
    std::pair<std::size_t, bool> emplace(std::string_view id, std::size_t place,
                                         std::span<const model::StyleDefinition> definitions);
    void clear();

   private:
    static constexpr std::uint32_t kFree = 0xFFFFFFFF;
    struct Slot {
      std::uint64_t digest = 0;
      std::uint32_t place = kFree;
    };
    // The slot holding `id`, else the free slot where it goes; the table has a free slot.
    std::size_t slot_of(std::string_view id, std::uint64_t digest,
                        std::span<const model::StyleDefinition> definitions) const;
    void grow();

    std::vector<Slot> slots_;  // a power of two of them, at most half used, or none
    std::size_t used_ = 0;
  };

  StyleTable() = default;
  // The definitions must have distinct style ids.
  explicit StyleTable(std::vector<model::StyleDefinition> definitions);
  // The same, with the index of their ids already built.
  StyleTable(std::vector<model::StyleDefinition> definitions, Index index);

  const model::StyleDefinition* find(std::string_view style_id) const;
  // The first definition in table order whose type is "character" and that is marked default.
  const model::StyleDefinition* default_character_style() const;
  const std::vector<model::StyleDefinition>& definitions() const { return definitions_; }
  std::size_t size() const { return definitions_.size(); }

  // Moves the definitions out and leaves the table empty.
  std::vector<model::StyleDefinition> take_definitions();

 private:
  void find_default_character();

  std::vector<model::StyleDefinition> definitions_;
  Index index_;
  std::optional<std::size_t> default_character_;
};

}  // namespace qo::reader
