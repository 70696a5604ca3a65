#pragma once
// The guarded reader through which every XML part is read into an element tree. It refuses DTDs
// and entities other than the five predefined ones, charges the open's budget, numbers the w:p
// elements of the part and carries namespace declarations onto picture and object elements.
#include <expected>
#include <memory>
#include <string_view>

#include "xml/unicode_text.h"
#include "xml/xml_limits.h"
#include "xml/xml_node.h"

namespace qo::xml {

// A parsed part: no node, or its root element. Every node, name and text lives in the tree's own
// arena, so the tree is read-only and dropping it frees a few blocks; copy an element to keep it
// past the tree.
class XmlTree {
 public:
  XmlTree() = default;
  XmlTree(std::unique_ptr<XmlArena> arena, XmlList<XmlNode> nodes)
      : arena_(std::move(arena)), nodes_(std::move(nodes)) {}

  const XmlNode* begin() const { return nodes_.begin(); }
  const XmlNode* end() const { return nodes_.end(); }
  const XmlNode* data() const { return nodes_.data(); }
  std::size_t size() const { return nodes_.size(); }
  bool empty() const { return nodes_.empty(); }
  const XmlNode& front() const { return nodes_.front(); }
  const XmlNode& operator[](std::size_t index) const { return nodes_[index]; }
  // The root element, or none.
  const XmlElement* root() const { return empty() ? nullptr : front().as_element(); }

 private:
  std::unique_ptr<XmlArena> arena_;
  XmlList<XmlNode> nodes_;
};

using XmlParseResult = std::expected<XmlTree, XmlError>;

// Repairs stray ampersands, then parses. The result is empty or holds the root element.
XmlParseResult parse_part_xml(std::string_view bytes, std::string_view part, XmlBudget& budget);
// The same for bytes whose check_xml_text the caller has made already.
XmlParseResult parse_part_xml(std::string_view bytes, std::string_view part, XmlBudget& budget,
                              XmlTextCheck checked);

// Parses the bytes as they are.
XmlParseResult parse_xml_tree(std::string_view bytes, std::string_view part, XmlBudget& budget);

}  // namespace qo::xml
