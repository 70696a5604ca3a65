#pragma once
// Book-keeping of the reader for namespace declarations in scope and for prefix use below
// picture and object elements. Both are kept by start and end tags, so no lookup ever walks the
// open ancestors or re-walks a subtree.
#include <cstdint>
#include <optional>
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

// Prefix declarations (xmlns:p) of the open elements; the innermost one of a prefix wins. It
// views the declaring attributes, which must outlive it (the reader's arena). Most parts never
// look a prefix up, so the declarations are only logged until the first lookup indexes them.
class DeclarationScope {
 public:
  void declare_from(const XmlElement& element);
  std::size_t mark() const { return log_.size(); }
  void undo_to(std::size_t mark);
  std::optional<std::string_view> lookup(std::string_view prefix);

 private:
  static constexpr std::size_t kNone = ~std::size_t{0};
  struct Binding {
    std::string_view prefix;
    std::string_view name;
    std::size_t shadowed = kNone;  // the binding of the same prefix it hides, once indexed
  };
  void index(Binding& binding, std::size_t at);

  std::vector<Binding> log_;  // in declaration order
  bool indexed_ = false;
  std::unordered_map<std::string_view, std::size_t> innermost_;  // prefix -> place in log_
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
