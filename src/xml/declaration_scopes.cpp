#include "xml/declaration_scopes.h"

namespace qo::xml {

void DeclarationScope::declare_from(const XmlElement& element) {
  constexpr std::string_view kXmlnsPrefix = "xmlns:";
  for (const XmlAttribute& attribute : element.attributes) {
    if (!attribute.name.starts_with(kXmlnsPrefix)) continue;
    std::string prefix(attribute.name.substr(kXmlnsPrefix.size()));
    bindings_[prefix].push_back(attribute.value);
    log_.push_back(std::move(prefix));
  }
}

void DeclarationScope::undo_to(std::size_t mark) {
  while (log_.size() > mark) {
    auto found = bindings_.find(log_.back());
    found->second.pop_back();
    if (found->second.empty()) bindings_.erase(found);
    log_.pop_back();
  }
}

const std::string* DeclarationScope::lookup(std::string_view prefix) const {
  const auto found = bindings_.find(prefix);
  return found == bindings_.end() ? nullptr : &found->second.back();
}

void PrefixUses::note(std::string_view prefix, std::uint64_t element_index) {
  const auto found = last_use_.find(prefix);
  if (found == last_use_.end()) {
    last_use_.emplace(std::string(prefix), element_index);
  } else {
    found->second = element_index;
  }
}

bool PrefixUses::used_since(std::string_view prefix, std::uint64_t first_index) const {
  const auto found = last_use_.find(prefix);
  return found != last_use_.end() && found->second >= first_index;
}

}  // namespace qo::xml
