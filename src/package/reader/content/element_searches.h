#pragma once
// Whole-subtree questions the body and drawing readers ask of an element, and the selection of a
// container's block children through transparent wrappers. All walk with explicit stacks, so no
// tree depth can exhaust the native stack.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/raw_inline_xml.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The element children of `element` in document order, where a child for which `in_place_of`
// (a child to an optional element) gives an element is replaced by that element's children,
// collected the same way, or by nothing when it gives null. Walks without recursion.
// Into `out`, which is emptied first and keeps its capacity.
template <class InPlaceOf>
void collect_children_through(const xml::XmlElement& element, InPlaceOf in_place_of,
                              std::vector<const xml::XmlElement*>& out) {
  struct Cursor {
    const xml::XmlElement* element;
    std::size_t next = 0;
  };
  out.clear();
  out.reserve(element.children.size());
  // The element being walked, and below it the wrappers it is inside (allocated only when a
  // wrapper is met, which most elements have none of).
  Cursor top{&element};
  std::vector<Cursor> outer;
  while (true) {
    if (top.next == top.element->children.size()) {
      if (outer.empty()) return;
      top = outer.back();
      outer.pop_back();
      continue;
    }
    const xml::XmlElement* child = top.element->children[top.next++].as_element();
    if (child == nullptr) continue;
    const std::optional<const xml::XmlElement*> inner = in_place_of(*child);
    if (!inner) {
      out.push_back(child);
      continue;
    }
    if (*inner == nullptr) continue;
    outer.push_back(top);
    top = Cursor{*inner};
  }
}

template <class InPlaceOf>
std::vector<const xml::XmlElement*> collect_children_through(const xml::XmlElement& element,
                                                             InPlaceOf in_place_of) {
  std::vector<const xml::XmlElement*> out;
  collect_children_through(element, in_place_of, out);
  return out;
}

// The element children of `element`, with the wrappers of content_in_place_of (w:customXml,
// w:smartTag, w:bdo, w:dir, mc:AlternateContent) replaced by the collected children of what they
// wrap, and with `unwrap_sdt` a w:sdt replaced by the collected children of its first
// w:sdtContent (nothing without one).
std::vector<const xml::XmlElement*> collect_block_children(const xml::XmlElement& element,
                                                           bool unwrap_sdt);
// The same into `out`, which is emptied first and keeps its capacity.
void collect_block_children(const xml::XmlElement& element, bool unwrap_sdt,
                            std::vector<const xml::XmlElement*>& out);

// The one cell of a content control around a cell (a w:sdt in a row whose content is a single
// w:tc, found as collect_block_children finds it); null for a control around no cell or several
// cells, whose cells are read without it. The readers keep the control as a block control
// holding that cell's blocks.
const xml::XmlElement* single_wrapped_cell(const xml::XmlElement& sdt);

// Local name p, tbl, sdt, oMath or oMathPara, whatever the prefix.
bool is_block_element(std::string_view name);

// The raw XML item of an element outside the modelled prefixes, carrying the element's source
// ordinal when `record_ordinal` is on; none for a modelled prefix.
std::optional<model::RawInlineXml> capture_foreign_with_ordinal(const xml::XmlElement& element,
                                                                bool record_ordinal);

// True when the name's prefix is one of the twenty-six the readers model (w, r, m, a, wps, ...).
bool has_known_prefix(std::string_view name);

// True when the element or any descendant is outside the modelled prefixes.
bool has_foreign_content(const xml::XmlElement& element);

// Appends the text children of every descendant element whose local name is t (m:t, a:t, w:t),
// in document order; CDATA and text nested deeper inside a t are left out.
void append_t_texts(const xml::XmlElement& element, std::string& out);

}  // namespace qo::reader
