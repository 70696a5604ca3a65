/*
 * Finds elements below a container, either listing them with their index paths or returning the
 * first match of a depth-bounded search. Both listings share walk_paths, which keeps its own stack
 * instead of recursing and asks a callback whether to list, enter or skip each child element. A
 * path holds one element index per level, so it can be followed down again from the container;
 * text and other non-element nodes do not count.
 */
#include "parse/reader/container_paths.h"

#include <cstddef>

#include "parse/reader/element_searches.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// The limit is inclusive and counts from the depth the caller passes in: an element at depth 64 is
// still tested, one at 65 is not.
constexpr std::uint32_t kMaxSearchDepth = 64;

// One level of a path walk: the element whose children are visited, the next child position and
// the element index that position has among the element children.
struct Level {
  const XmlElement* element;
  // Counts all child nodes, while element_index counts elements only. With children text, A, text,
  // B, the element B is at node position 3 but has element index 1.
  std::size_t next = 0;
  std::uint32_t element_index = 0;
};

bool is_wrapper(std::string_view name) {
  return xml::qname_matches(name, "w", "customXml") || xml::qname_matches(name, "w", "smartTag");
}

// The position of `child` among the element children of `parent`.
std::uint32_t element_index_of(const XmlElement& parent, const XmlElement* child) {
  std::uint32_t index = 0;
  for (const xml::XmlNode& node : parent.children) {
    const XmlElement* element = node.as_element();
    if (element == nullptr) continue;
    if (element == child) return index;
    ++index;
  }
  // Reached only when `child` is not a child of `parent`; the result is then the number of element
  // children, which is no valid index.
  return index;
}

// Enter continues in the element the callback put in `enter`, which need not be the child itself.
// List records the child without looking inside it, and Skip passes over its whole subtree.
enum class Step { Enter, List, Skip };

template <class Decide>
std::vector<LocatedElement> walk_paths(const XmlElement& container, Decide decide) {
  std::vector<LocatedElement> found;
  // Each level's element_index counts the element children already taken at that level; the
  // path of an entry is the taken index at every level. A level entered through w:sdt records
  // the w:sdtContent's own index as an extra level.
  std::vector<Level> stack{{&container}};
  // Runs in step with `stack`: prefixes.back() is the path of the element at the top, and the
  // container's own is empty. Both must be pushed and popped together.
  std::vector<std::vector<std::uint32_t>> prefixes{{}};
  while (!stack.empty()) {
    Level& top = stack.back();
    if (top.next == top.element->children.size()) {
      stack.pop_back();
      prefixes.pop_back();
      continue;
    }
    const XmlElement* child = top.element->children[top.next++].as_element();
    if (child == nullptr) continue;
    std::vector<std::uint32_t> path = prefixes.back();
    // The index advances for skipped children too, so later siblings keep their true position. The
    // callback may still extend this path before it is stored.
    path.push_back(top.element_index++);
    const XmlElement* enter = nullptr;
    switch (decide(*child, path, enter)) {
      case Step::List:
        found.push_back({std::move(path), child});
        break;
      case Step::Enter:
        // This may reallocate the stack and leave `top` dangling, so `top` must not be used after
        // it.
        stack.push_back({enter});
        prefixes.push_back(std::move(path));
        break;
      case Step::Skip:
        break;
    }
  }
  return found;
}

// Tests the element itself, then its children depth first, so the first match in document order
// wins, even if a later one lies less deep.
template <class Match>
const XmlElement* bounded_search(const XmlElement& element, std::uint32_t depth, Match match) {
  if (depth > kMaxSearchDepth) return nullptr;
  if (match(element)) return &element;
  for (const xml::XmlNode& node : element.children) {
    const XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    if (const XmlElement* found = bounded_search(*child, depth + 1, match)) return found;
  }
  return nullptr;
}

}  // namespace

std::vector<LocatedElement> collect_block_paths(const XmlElement& container) {
  return walk_paths(container, [](const XmlElement& child, std::vector<std::uint32_t>&,
                                  const XmlElement*& enter) {
    if (is_wrapper(child.name)) {
      enter = &child;
      return Step::Enter;
    }
    // Elements with an unknown prefix are listed along with block elements, so they keep a path;
    // other elements with a known prefix are passed over.
    if (is_block_element(child.name) || !has_known_prefix(child.name)) return Step::List;
    return Step::Skip;
  });
}

std::vector<LocatedElement> find_elements_through_containers(const XmlElement& container,
                                                             std::string_view local) {
  return walk_paths(container, [local](const XmlElement& child, std::vector<std::uint32_t>& path,
                                       const XmlElement*& enter) {
    if (is_wrapper(child.name)) {
      enter = &child;
      return Step::Enter;
    }
    if (xml::qname_matches(child.name, "w", "sdt")) {
      const XmlElement* content = xml::find_child(child, "w", "sdtContent");
      if (content == nullptr) return Step::Skip;
      // Entering w:sdt adds two indexes, its own and that of w:sdtContent. For children p,
      // sdt(sdtPr, sdtContent(tc)) and local "tc", the path is {1}, then {1,1}, and tc is listed
      // as {1,1,0}.
      path.push_back(element_index_of(child, content));
      enter = content;
      return Step::Enter;
    }
    if (xml::qname_matches(child.name, "w", local)) return Step::List;
    return Step::Skip;
  });
}

const XmlElement* find_wps_shape(const XmlElement& element, std::uint32_t depth) {
  return bounded_search(element, depth,
                        [](const XmlElement& candidate) { return candidate.name == "wps:wsp"; });
}

// Matches on the local name under any prefix, whereas the shape search above needs the exact name
// "wps:wsp".
const XmlElement* find_chart_element(const XmlElement& element, std::uint32_t depth) {
  return bounded_search(element, depth, [](const XmlElement& candidate) {
    return xml::local_name(candidate.name) == "chart";
  });
}

}  // namespace qo::reader
