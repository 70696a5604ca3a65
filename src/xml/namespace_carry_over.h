#pragma once
// Picture and object elements (local name `pict` or `object`) receive the namespace declarations
// of their ancestors that their subtree uses, so the subtree written alone still reads back.
// Declarations binding a standard prefix to its standard namespace are never carried.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xml/xml_limits.h"
#include "xml/xml_node.h"

namespace qo::xml {

// Completes `element` (just closed) given its open ancestors, root first.
XmlResult carry_namespace_declarations(XmlElement& element,
                                       const std::vector<const XmlElement*>& ancestors,
                                       std::string_view part, XmlBudget& budget);

// True for an element the carry-over changes.
bool is_carry_over_target(std::string_view element_name);

// The declarations collected from open ancestors, in collection order. Changes are logged so a
// reader can apply an element's declarations at its start tag and take them back at its end. It
// views the applied attributes, which must outlive it.
class CollectedDeclarations {
 public:
  void apply(const XmlElement& element);
  std::size_t mark() const { return undo_.size(); }
  void undo_to(std::size_t mark);
  bool empty() const { return alive_ == 0; }
  // Calls `visit(name, value)` for each collected declaration in collection order.
  void for_each(const std::function<void(std::string_view, std::string_view)>& visit) const;

 private:
  struct Entry {
    std::string_view name;
    std::string_view value;
    bool alive = true;
  };
  enum class Change { Appended, Replaced, Removed };
  struct Undo {
    Change change;
    std::size_t index;
    std::string_view old_value;
    std::optional<std::size_t> previous_index;  // Appended: the name's index before
  };

  void collect(std::string_view name, std::string_view value);
  void remove(std::string_view name);

  std::vector<Entry> entries_;
  std::unordered_map<std::string_view, std::size_t> latest_;  // name -> its newest entry
  std::vector<Undo> undo_;
  std::size_t alive_ = 0;
};

// Calls `use(prefix)` for each prefix the element itself uses: its name's prefix (empty when
// unprefixed), every attribute prefix other than xmlns, and the tokens of the markup-
// compatibility attributes that name prefixes.
void for_each_used_prefix(const XmlElement& element,
                          const std::function<void(std::string_view)>& use);

// Appends to `added` each collected declaration whose prefix `in_use` accepts and that the
// element does not declare itself, charging the budget; the caller gives them to the element.
XmlResult copy_used_declarations(const XmlElement& element, const CollectedDeclarations& collected,
                                 const std::function<bool(std::string_view)>& in_use,
                                 std::string_view part, XmlBudget& budget,
                                 std::vector<XmlAttribute>& added);

}  // namespace qo::xml
