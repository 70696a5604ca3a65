/*
 * Owns the style definitions in one vector and answers lookups through positions in it, not
 * pointers. Both constructors fill the vector first and then scan it for the default.
 * take_definitions drops the vector and the positions together, so later lookups return null.
 */
#include "package/reader/style_table.h"

#include <utility>

namespace qo::reader {

StyleTable::StyleTable(std::vector<model::StyleDefinition> definitions)
    : definitions_(std::move(definitions)) {
  index_.reserve(definitions_.size());
  for (std::size_t i = 0; i < definitions_.size(); ++i) index_.emplace(definitions_[i].style_id, i);
  find_default_character();
}

// Each position in the given index must be below definitions.size(), since find subscripts with it
// directly.
StyleTable::StyleTable(std::vector<model::StyleDefinition> definitions, Index index)
    : definitions_(std::move(definitions)), index_(std::move(index)) {
  find_default_character();
}

void StyleTable::find_default_character() {
  for (std::size_t i = 0; i < definitions_.size(); ++i) {
    const model::StyleDefinition& style = definitions_[i];
    if (style.type == "character" && style.is_default == true) {
      default_character_ = i;
      return;
    }
  }
}

const model::StyleDefinition* StyleTable::find(std::string_view style_id) const {
  const auto found = index_.find(style_id);
  return found == index_.end() ? nullptr : &definitions_[found->second];
}

const model::StyleDefinition* StyleTable::default_character_style() const {
  return default_character_ ? &definitions_[*default_character_] : nullptr;
}

std::vector<model::StyleDefinition> StyleTable::take_definitions() {
  std::vector<model::StyleDefinition> taken = std::move(definitions_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  definitions_.clear();
  index_.clear();
  default_character_.reset();
  return taken;
}

}  // namespace qo::reader
