#pragma once
// Whole-subtree questions about an element, answered with an explicit stack so that no tree
// depth can exhaust the native stack.
#include <array>
#include <cstddef>
#include <memory_resource>
#include <string>
#include <vector>

#include "xml/xml_node.h"

namespace qo::reader {

// The stack of a walk, kept in a buffer inside the walker's own frame until it outgrows it: the
// walks run once per paragraph, and most never need more than the buffer holds.
template <class T>
class WalkStack {
 public:
  WalkStack() = default;
  WalkStack(const WalkStack&) = delete;
  WalkStack& operator=(const WalkStack&) = delete;

  std::pmr::vector<T>& items() { return items_; }

 private:
  alignas(std::max_align_t) std::array<std::byte, 1024> buffer_;
  std::pmr::monotonic_buffer_resource resource_{buffer_.data(), buffer_.size()};
  std::pmr::vector<T> items_{&resource_};
};

// Appends the text nodes of the element's subtree in document order; CDATA is left out.
void append_text(const xml::XmlElement& element, std::string& out);

// True when the node is, or holds at any depth, an element named pict, object or drawing
// (local name). False for text and CDATA nodes.
bool contains_drawing_object(const xml::XmlNode& node);

}  // namespace qo::reader
