/*
 * Logs prefix declarations and undoes them by cutting the log back to an earlier mark. The first
 * lookup builds a map from each prefix to its newest log place; from then on declaring and undoing
 * keep that map in step. PrefixUses separately remembers the latest element index noted for a
 * prefix.
 */
#include "xml/declaration_scopes.h"

namespace qo::xml {

void DeclarationScope::declare_from(const XmlElement& element) {
  constexpr std::string_view kXmlnsPrefix = "xmlns:";
  for (const XmlAttribute& attribute : element.attributes) {
    if (!attribute.name.starts_with(kXmlnsPrefix)) continue;
    log_.push_back({attribute.name.substr(kXmlnsPrefix.size()), attribute.value});
    if (indexed_) index(log_.back(), log_.size() - 1);
  }
}

void DeclarationScope::index(Binding& binding, std::size_t at) {
  const auto [found, added] = innermost_.try_emplace(binding.prefix, at);
  if (added) return;
  // If a prefix stands at places 2 and 7, the binding at 7 stores 2 and the map points to 7;
  // undoing 7 restores 2.
  binding.shadowed = found->second;
  found->second = at;
}

void DeclarationScope::undo_to(std::size_t mark) {
  while (log_.size() > mark) {
    const Binding& binding = log_.back();
    if (indexed_) {
      if (binding.shadowed == kNone) {
        innermost_.erase(binding.prefix);
      } else {
        innermost_[binding.prefix] = binding.shadowed;
      }
    }
    // Comes last because binding refers to this log entry.
    log_.pop_back();
  }
}

std::optional<std::string_view> DeclarationScope::lookup(std::string_view prefix) {
  if (!indexed_) {
    indexed_ = true;
    for (std::size_t at = 0; at < log_.size(); ++at) index(log_[at], at);
  }
  const auto found = innermost_.find(prefix);
  if (found == innermost_.end()) return std::nullopt;
  return log_[found->second].name;
}

void PrefixUses::note(std::string_view prefix, std::uint64_t element_index) {
  const auto found = last_use_.find(prefix);
  if (found == last_use_.end()) {
    last_use_.emplace(std::string(prefix), element_index);
  } else {
    // Overwriting keeps the latest use only if callers note indexes in rising order.
    found->second = element_index;
  }
}

bool PrefixUses::used_since(std::string_view prefix, std::uint64_t first_index) const {
  const auto found = last_use_.find(prefix);
  return found != last_use_.end() && found->second >= first_index;
}

}  // namespace qo::xml
