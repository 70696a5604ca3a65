#include "model/theme_fonts.h"

namespace qo::model {

std::string& OrderedStringMap::set(std::string key, std::string value) {
  auto found = index_.find(key);
  if (found != index_.end()) {
    std::string& held = entries_[found->second].second;
    held = std::move(value);
    return held;
  }
  index_.emplace(key, entries_.size());
  return entries_.emplace_back(std::move(key), std::move(value)).second;
}

}  // namespace qo::model
