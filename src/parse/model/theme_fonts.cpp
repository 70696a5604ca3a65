/*
 * Stores strings under keys while keeping first-insertion order: index_ maps a key to its position
 * in entries_, and setting a known key replaces the value in place.
 */
#include "parse/model/theme_fonts.h"

namespace qo::model {

void OrderedStringMap::set(std::string key, std::string value) {
  auto found = index_.find(key);
  if (found != index_.end()) {
    entries_[found->second].second = std::move(value);
    return;
  }
  // The index must be filled first: it takes the size before the append as the new entry's
  // position, and copies the key before the next line moves it away.
  index_.emplace(key, entries_.size());
  entries_.emplace_back(std::move(key), std::move(value));
}

}  // namespace qo::model
