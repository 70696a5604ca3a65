/*
 * Answers questions about an element's subtree and picks a container's block children out of the
 * wrappers around them. The selection hands collect_children_through a rule built on
 * content_in_place_of, and single_wrapped_cell searches the result of that same selection. The
 * foreign-content and text searches keep their own vectors of elements still to visit.
 */
#include "package/reader/content/element_searches.h"

#include <cstddef>

#include "package/reader/content/content_wrappers.h"
#include "package/reader/content/element_records.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

struct SearchCursor {
  const XmlElement* element;
  std::size_t next = 0;
};

constexpr std::string_view kKnownPrefixes[] = {
    "w",   "r",    "m",     "o",    "v",      "a",      "mc",     "wp",       "pic",
    "w10", "w14",  "w15",   "w16",  "wne",    "wpc",    "wpg",    "wpi",      "wps",
    "xml", "wp14", "w16du", "w16se", "w16cex", "w16cid", "w16sdtdh", "w16sdtfl"};

// The element a w:sdt stands for when content controls are looked through: its first
// w:sdtContent, or null.
const XmlElement* sdt_content_of(const XmlElement& element) {
  return xml::find_child(element, "w", "sdtContent");
}

}  // namespace

bool has_known_prefix(std::string_view name) {
  // A name without a prefix counts as unknown, so has_foreign_content reports an unprefixed
  // element as foreign.
  const auto prefix = xml::name_prefix(name);
  if (!prefix) return false;
  for (std::string_view known : kKnownPrefixes) {
    if (*prefix == known) return true;
  }
  return false;
}

void collect_block_children(const XmlElement& element, bool unwrap_sdt,
                            std::vector<const XmlElement*>& out) {
  collect_children_through(
      element,
      [unwrap_sdt](const XmlElement& child) {
        std::optional<const XmlElement*> inner = content_in_place_of(child);
        // The control is looked through only where content_in_place_of gave no answer. One without
        // w:sdtContent sets `inner` to a null pointer, which drops the control; an empty optional
        // would have kept it as a child.
        if (!inner && unwrap_sdt && xml::qname_matches(child.name, "w", "sdt")) {
          inner = sdt_content_of(child);
        }
        return inner;
      },
      out);
}

std::vector<const XmlElement*> collect_block_children(const XmlElement& element, bool unwrap_sdt) {
  std::vector<const XmlElement*> out;
  collect_block_children(element, unwrap_sdt, out);
  return out;
}

const XmlElement* single_wrapped_cell(const XmlElement& sdt) {
  const XmlElement* content = sdt_content_of(sdt);
  if (content == nullptr) return nullptr;
  const XmlElement* cell = nullptr;
  for (const XmlElement* child : collect_block_children(*content, true)) {
    if (xml::local_name(child->name) != "tc") continue;
    // A second cell makes the answer null, while children that are not cells are ignored. A
    // control nested in this one is looked through too, so a lone cell inside both is still found.
    if (cell != nullptr) return nullptr;
    cell = child;
  }
  return cell;
}

bool is_block_element(std::string_view name) {
  const std::string_view local = xml::local_name(name);
  return local == "p" || local == "tbl" || local == "sdt" || local == "oMath" ||
         local == "oMathPara";
}

std::optional<model::RawInlineXml> capture_foreign_with_ordinal(const XmlElement& element,
                                                                bool record_ordinal) {
  auto item = model::capture_foreign_element(element);
  if (item && record_ordinal) item->source_ordinal = element.source_ordinal();
  return item;
}

bool has_foreign_content(const XmlElement& element) {
  // Elements are taken from the back, not in document order, which is fine for a yes or no answer.
  std::vector<const XmlElement*> pending{&element};
  while (!pending.empty()) {
    const XmlElement* current = pending.back();
    pending.pop_back();
    if (!has_known_prefix(current->name)) return true;
    for (const xml::XmlNode& child : current->children) {
      if (const XmlElement* child_element = child.as_element()) pending.push_back(child_element);
    }
  }
  return false;
}

void append_t_texts(const XmlElement& element, std::string& out) {
  std::vector<SearchCursor> stack{{&element}};
  while (!stack.empty()) {
    SearchCursor& top = stack.back();
    if (top.next == top.element->children.size()) {
      stack.pop_back();
      continue;
    }
    // The cursor moves on before the push below, because that push may reallocate the stack and
    // leave `top` dangling. Descending at once keeps document order: a t with "a", another element
    // holding a t with "b", then a t with "c" append "abc".
    const XmlElement* child = top.element->children[top.next++].as_element();
    if (child == nullptr) continue;
    if (xml::local_name(child->name) != "t") {
      stack.push_back({child});
      continue;
    }
    // A t gives its own text nodes only: nothing below it is read.
    for (const xml::XmlNode& node : child->children) {
      if (node.is_text()) out += node.text();
    }
  }
}

}  // namespace qo::reader
