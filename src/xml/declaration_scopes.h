#pragma once
// Book-keeping of the reader for namespace declarations in scope and for prefix use below
// picture and object elements. Both are kept by start and end tags, so no lookup ever walks the
// open ancestors or re-walks a subtree.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xml/xml_node.h"

namespace qo::xml {

struct TransparentStringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>{}(text);
  }
};

// Prefix declarations (xmlns:p) of the open elements; the innermost one of a prefix wins.
class DeclarationScope {
 public:
  void declare_from(const XmlElement& element);
  std::size_t mark() const { return log_.size(); }
  void undo_to(std::size_t mark);
  const std::string* lookup(std::string_view prefix) const;

 private:
  std::unordered_map<std::string, std::vector<std::string>, TransparentStringHash,
                     std::equal_to<>>
      bindings_;
  std::vector<std::string> log_;  // prefixes in declaration order
};

// The index (in start-tag order) of the last element that used each prefix. Every element
// started after an element and before its end tag lies in its subtree, so a prefix is used in
// that subtree exactly when its last use is at or after the element's own index.
class PrefixUses {
 public:
  void note(std::string_view prefix, std::uint64_t element_index);
  bool used_since(std::string_view prefix, std::uint64_t first_index) const;

 private:
  std::unordered_map<std::string, std::uint64_t, TransparentStringHash, std::equal_to<>> last_use_;
};

}  // namespace qo::xml
