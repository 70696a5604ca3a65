/*
 * Copies, compares, drops and searches the XML tree. Work that goes below the direct children
 * keeps its own stack in a vector instead of recursing, so depth costs heap memory and not call
 * stack. Copy assignment goes through the copy constructor and then move assignment, which leaves
 * the old children to the destructor and so to drop_children. The lookups return pointers and
 * views into the tree, which hold only while the nodes they point to stay in place.
 */
#include "xml/xml_node.h"

#include <algorithm>
#include <utility>

#include "xml/xml_names.h"

namespace qo::xml {

// A part holds millions of nodes, and fresh memory is dear: an element or text node takes 48 bytes.
static_assert(sizeof(XmlNode) <= 48);

namespace {

// Every field but the children.
void copy_shallow(const XmlElement& from, XmlElement& to) {
  // node_kind_ is not copied here: a new element already has the Element kind, and the copy
  // constructor sets the kind itself.
  to.name = from.name;
  to.attributes = from.attributes;
  to.para_id_attribute = from.para_id_attribute;
  to.ordinal = from.ordinal;
}

// The paragraph id is compared by attribute name, so any two places past the end of the attributes
// both count as none. Equal child counts are what lets operator== index both child lists with one
// counter.
bool equal_shallow(const XmlElement& a, const XmlElement& b) {
  return a.name == b.name && a.attributes == b.attributes && a.para_id_name() == b.para_id_name() &&
         a.ordinal == b.ordinal && a.children.size() == b.children.size();
}

// Copies the children of `from` into `to` level by level with an explicit stack.
void copy_children(const XmlElement& from, XmlElement& to) {
  if (from.children.empty()) return;  // every text node, and most elements
  std::vector<std::pair<const XmlElement*, XmlElement*>> pending{{&from, &to}};
  while (!pending.empty()) {
    auto [source, target] = pending.back();
    pending.pop_back();
    // Room for all children is reserved first because pending holds pointers to elements in this
    // list; growing it during the loop could move them and leave those pointers dangling.
    target->children.reserve(source->children.size());
    for (const XmlNode& child : source->children) {
      if (const XmlElement* element = child.as_element()) {
        XmlElement copy;
        // The copy goes in without its children, and the pair pushed below has them filled in on a
        // later pass.
        copy_shallow(*element, copy);
        target->children.push_back(XmlNode{std::move(copy)});
        pending.emplace_back(element, target->children.back().as_element());
      } else {
        // Text and CDATA nodes have no children, so this copy goes no deeper.
        target->children.push_back(child);
      }
    }
  }
}

}  // namespace

XmlElement::XmlElement(const XmlElement& other) {
  copy_shallow(other, *this);
  // Text and CDATA nodes are copied through this constructor too and would turn into elements
  // without their kind.
  node_kind_ = other.node_kind_;
  copy_children(other, *this);
}

XmlElement& XmlElement::operator=(const XmlElement& other) {
  if (this != &other) {
    // The full copy is made before anything is overwritten, so a failed allocation leaves this
    // element as it was, and other may even lie within its own subtree.
    XmlElement copy(other);
    *this = std::move(copy);
  }
  return *this;
}

XmlElement& XmlElement::operator=(XmlElement&& other) noexcept {
  if (this != &other) {
    // Take the old children out first so they are dropped by the non-recursive destructor.
    XmlElement old;
    old.children = std::move(children);
    name = std::move(other.name);
    attributes = std::move(other.attributes);
    children = std::move(other.children);
    para_id_attribute = other.para_id_attribute;
    ordinal = other.ordinal;
    node_kind_ = other.node_kind_;
  }
  return *this;
}

// Drops the subtree with an explicit stack of child lists: each element's children are moved
// out before the element itself is destroyed, so no destructor ever sees a grandchild.
void XmlElement::drop_children() noexcept {
  const auto owns_grandchildren = [](const XmlNode& child) {
    const XmlElement* element = child.as_element();
    return element != nullptr && !element->children.empty() && !element->children.is_view();
  };
  // Children without children of their own are dropped by the ordinary member destructors.
  if (std::none_of(children.begin(), children.end(), owns_grandchildren)) return;
  std::vector<XmlList<XmlNode>> pending;
  pending.push_back(std::move(children));
  while (!pending.empty()) {
    // level owns its nodes and destroys them at the end of each pass, after their children have
    // moved to pending. For a chain of a holding b holding c, the passes drop a, then b, then c.
    XmlList<XmlNode> level = std::move(pending.back());
    pending.pop_back();
    for (XmlNode& node : level) {
      if (owns_grandchildren(node)) {
        XmlElement* element = node.as_element();
        pending.push_back(std::move(element->children));
        // Makes sure the node's destructor finds an empty list and does not enter drop_children
        // again.
        element->children.clear();
      }
    }
  }
}

bool XmlElement::operator==(const XmlElement& other) const {
  if (node_kind_ != other.node_kind_) return false;
  std::vector<std::pair<const XmlElement*, const XmlElement*>> pending{{this, &other}};
  while (!pending.empty()) {
    auto [a, b] = pending.back();
    pending.pop_back();
    if (!equal_shallow(*a, *b)) return false;
    for (std::size_t i = 0; i < a->children.size(); ++i) {
      const XmlNode& left = a->children[i];
      const XmlNode& right = b->children[i];
      if (left.kind() != right.kind()) return false;
      // Child elements are stacked, as comparing them with == here would recurse once per level.
      if (left.is_element()) {
        pending.emplace_back(left.as_element(), right.as_element());
      } else if (left.text() != right.text()) {
        return false;
      }
    }
  }
  return true;
}

std::optional<std::string_view> XmlElement::attr(std::optional<std::string_view> prefix,
                                                 std::string_view local) const {
  // Without a prefix the whole written name must equal local, so "w:val" is not found by "val".
  if (!prefix) {
    for (const XmlAttribute& attribute : attributes) {
      if (attribute.name == local) return attribute.value;
    }
    return std::nullopt;
  }
  // One pass: the first prefixed match is the answer, else the first bare one met on the way.
  const std::size_t length = prefix->size() + 1 + local.size();
  std::optional<std::string_view> bare;
  for (const XmlAttribute& attribute : attributes) {
    const std::string_view attr_name = attribute.name;
    // A bare match is shorter than prefix:local, so the length alone decides which test applies.
    // For "w" and "val" the length is 5: "w:val" returns at once, "val" is remembered in case no
    // "w:val" follows, and "x:val" fails the prefix test.
    if (attr_name.size() == length) {
      if (attr_name[prefix->size()] == ':' && attr_name.ends_with(local) &&
          attr_name.starts_with(*prefix)) {
        return attribute.value;
      }
    } else if (!bare && attr_name == local) {
      bare = attribute.value;
    }
  }
  return bare;
}

bool XmlElement::val_on_off() const {
  const auto value = attr("w", "val");
  if (!value) return true;
  // The comparison is exact, so "False" or an empty value counts as on.
  return !(*value == "0" || *value == "off" || *value == "false");
}

std::optional<double> XmlElement::attr_number(std::optional<std::string_view> prefix,
                                              std::string_view local) const {
  const auto value = attr(prefix, local);
  if (!value) return std::nullopt;
  return parse_leading_int(*value);
}

std::optional<std::uint32_t> XmlElement::source_ordinal() const {
  // Depth-first in document order: later siblings are pushed first so earlier ones pop first.
  std::vector<const XmlElement*> pending{this};
  while (!pending.empty()) {
    const XmlElement* element = pending.back();
    pending.pop_back();
    // The test is for presence, so an ordinal of 0 is returned like any other.
    if (element->ordinal) return element->ordinal;
    for (auto it = element->children.rbegin(); it != element->children.rend(); ++it) {
      if (const XmlElement* child = it->as_element()) pending.push_back(child);
    }
  }
  return std::nullopt;
}

void XmlElement::append_all_text(std::string& out) const {
  std::vector<const XmlNode*> pending;
  // Pushed in reverse so that the first child is popped first. For text "a", an element holding
  // "c", then text "d", the element is replaced on the stack by its own child and the result is
  // "acd".
  for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(&*it);
  while (!pending.empty()) {
    const XmlNode* node = pending.back();
    pending.pop_back();
    if (const XmlElement* element = node->as_element()) {
      for (auto it = element->children.rbegin(); it != element->children.rend(); ++it) {
        pending.push_back(&*it);
      }
    } else {
      out += node->text();
    }
  }
}

// The prefix does not narrow the search: for "w" and "p", an earlier "x:p" or plain "p" is
// returned ahead of a later "w:p", because qname_matches also accepts a bare match of the local
// name.
const XmlElement* find_child(const XmlElement& element, std::string_view prefix,
                             std::string_view local) {
  for (const XmlNode& child : element.children) {
    const XmlElement* candidate = child.as_element();
    if (candidate && qname_matches(candidate->name, prefix, local)) {
      return candidate;
    }
  }
  return nullptr;
}

// Compares the name as written, prefix included, so "p" does not find "w:p".
const XmlElement* find_child_by_qname(const XmlElement& element, std::string_view qname) {
  for (const XmlNode& child : element.children) {
    const XmlElement* candidate = child.as_element();
    if (candidate && candidate->name == qname) return candidate;
  }
  return nullptr;
}

const XmlElement* find_child_by_local_name(const XmlElement& element, std::string_view local) {
  for (const XmlNode& child : element.children) {
    const XmlElement* candidate = child.as_element();
    if (candidate && local_name(candidate->name) == local) return candidate;
  }
  return nullptr;
}

// Looks at direct children only and uses the same loose match as find_child, so the result may mix
// prefixes; it is empty when nothing matches.
std::vector<const XmlElement*> collect_children_named(const XmlElement& element,
                                                      std::string_view prefix,
                                                      std::string_view local) {
  std::vector<const XmlElement*> found;
  for (const XmlNode& child : element.children) {
    const XmlElement* candidate = child.as_element();
    if (candidate && qname_matches(candidate->name, prefix, local)) found.push_back(candidate);
  }
  return found;
}

}  // namespace qo::xml
