#pragma once
// Resolved style definitions by exact style id, in the order the styles part first names each
// id. The first default character style is found once, when the table is built, so that every
// run can ask for it without scanning the styles again.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/style_sheet.h"
#include "package/reader/word_mix.h"

namespace qo::reader {

class StyleTable {
 public:
  // Looks ids up by view, without building a string per lookup. Style ids are short, so they are
  // mixed a word at a time, which costs a fraction of the library's hash of a view.
  struct IdHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view id) const {
      return static_cast<std::size_t>(mix_text_words(0, id));
    }
  };
  // Each style id with the place of its definition.
  using Index = std::unordered_map<std::string, std::size_t, IdHash, std::equal_to<>>;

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
