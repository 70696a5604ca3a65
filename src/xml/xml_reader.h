#pragma once
// The guarded reader through which every XML part is read into an element tree. It refuses DTDs
// and entities other than the five predefined ones, charges the open's budget, numbers the w:p
// elements of the part and carries namespace declarations onto picture and object elements.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <string_view>

#include "xml/unicode_text.h"
#include "xml/xml_limits.h"
#include "xml/xml_node.h"

namespace qo::xml {

// How long the bytes a part is parsed from stay. Transient bytes may go once the parse returns,
// so the tree copies every value and text into its arena. Lasting bytes outlive the tree and
// every node and string taken from it, unchanged, so the tree views them wherever a value or
// text is exactly a slice of them and copies only what decoding changed.
enum class XmlInput : std::uint8_t { Transient, Lasting };

// A parsed part: no node, or its root element. Every node and name lives in the tree's own arena
// (the names in a second one when children were handed over), and every value and text there too
// or, for lasting input, in the input; the tree is read-only and dropping it frees a few blocks.
// Copy an element to keep it past the tree.
class XmlTree {
 public:
  XmlTree() = default;
  XmlTree(std::unique_ptr<XmlArena> arena, std::unique_ptr<XmlArena> names, XmlList<XmlNode> nodes)
      : arena_(std::move(arena)), names_(std::move(names)), nodes_(std::move(nodes)) {}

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
  std::unique_ptr<XmlArena> names_;
  XmlList<XmlNode> nodes_;
};

using XmlParseResult = std::expected<XmlTree, XmlError>;

// Takes the element children of one element of a part as each is complete, so that a large part
// is never held whole. The container is asked for among the root's element children, in
// document order, until one is taken; its element children then go to take_child, one at a time,
// and leave the tree: the container keeps only its character data. Everything else is built as
// usual.
class XmlChildConsumer {
 public:
  // Whether `element`, an element child of `root` whose start tag was just read, is the
  // container. Only their names may be read: neither has its children yet, nor `element` its
  // attributes.
  virtual bool takes_children_of(const XmlElement& root, const XmlElement& element) = 0;
  // A complete element child of the container. It and everything it holds are gone once this
  // returns, so nothing may keep a pointer or view into them; names outlive it, with the tree.
  // `holds_field_char` tells whether it or an element below it is named fldChar (with any
  // prefix), which spares the reader a walk of the child to find out.
  virtual void take_child(const XmlElement& child, bool holds_field_char) = 0;

 protected:
  ~XmlChildConsumer() = default;
};

// Which elements of a part keep only their start tag: such an element stays in the tree with its
// name and attributes and no children, for a reader that never looks below it. Its content is
// still read through, every check made and every charge taken as for the whole tree, so a parse
// fails or passes just as it would, with the same error and the same budget left.
struct XmlContentFilter {
  // No element with more open ancestors than this has its content passed over.
  std::size_t deepest;
  // Whether the content of the element named `name`, with `depth` open ancestors (the root has
  // none), is passed over. It is asked of the elements with content, no deeper than `deepest`,
  // whose ancestors all keep theirs.
  bool (*passes_over)(std::size_t depth, std::string_view name);
};

// Repairs stray ampersands, then parses. The result is empty or holds the root element. A
// repaired part is parsed from a copy of the bytes the parse owns, so its tree copies as for
// transient input.
XmlParseResult parse_part_xml(std::string_view bytes, std::string_view part, XmlBudget& budget,
                              XmlInput input = XmlInput::Transient);
// The same, handing the children of one element to `consumer` as they are read.
XmlParseResult parse_part_xml(std::string_view bytes, std::string_view part, XmlBudget& budget,
                              XmlInput input, XmlChildConsumer& consumer);
// The same for bytes whose check_xml_text the caller has made already.
XmlParseResult parse_part_xml(std::string_view bytes, std::string_view part, XmlBudget& budget,
                              XmlTextCheck checked, XmlInput input = XmlInput::Transient);
// The same, passing over the content of the elements `filter` names.
XmlParseResult parse_part_xml(std::string_view bytes, std::string_view part, XmlBudget& budget,
                              XmlTextCheck checked, XmlInput input, const XmlContentFilter& filter);

// Parses the bytes as they are.
XmlParseResult parse_xml_tree(std::string_view bytes, std::string_view part, XmlBudget& budget);

}  // namespace qo::xml
