#include "package/reader/content/container_paths.h"

#include <cstddef>

#include "package/reader/content/content_wrappers.h"
#include "package/reader/content/element_searches.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

constexpr std::uint32_t kMaxSearchDepth = 64;

// One level of a path walk: the element whose children are visited, the next child position and
// the element index that position has among the element children.
struct Level {
  const XmlElement* element;
  std::size_t next = 0;
  std::uint32_t element_index = 0;
  std::size_t pushed = 0;  // path entries this level added, removed when it is done
};

// The position of `child` among the element children of `parent`.
std::uint32_t element_index_of(const XmlElement& parent, const XmlElement* child) {
  std::uint32_t index = 0;
  for (const xml::XmlNode& node : parent.children) {
    const XmlElement* element = node.as_element();
    if (element == nullptr) continue;
    if (element == child) return index;
    ++index;
  }
  return index;
}

enum class Step { Enter, List, Skip };

// A wrapper of story content is entered as the readers enter it: its own children, or those of
// the branch an alternate content chose (whose index then joins the path). Skip for a wrapper
// that holds nothing to read, none for any other element.
std::optional<Step> enter_wrapper(const XmlElement& child, std::vector<std::uint32_t>& path,
                                  const XmlElement*& enter) {
  const auto content = content_in_place_of(child);
  if (!content) return std::nullopt;
  if (*content == nullptr) return Step::Skip;
  if (*content != &child) path.push_back(element_index_of(child, *content));
  enter = *content;
  return Step::Enter;
}

// Walks the children of `container` with one working path; `decide` may push further indices
// onto the path (the w:sdtContent of a control) before the child is listed or entered.
template <class Decide>
std::vector<LocatedElement> walk_paths(const XmlElement& container, Decide decide) {
  std::vector<LocatedElement> found;
  std::vector<std::uint32_t> path;
  std::vector<Level> stack{{&container}};
  while (!stack.empty()) {
    Level& top = stack.back();
    if (top.next == top.element->children.size()) {
      path.resize(path.size() - top.pushed);
      stack.pop_back();
      continue;
    }
    const XmlElement* child = top.element->children[top.next++].as_element();
    if (child == nullptr) continue;
    const std::size_t before = path.size();
    path.push_back(top.element_index++);
    const XmlElement* enter = nullptr;
    const Step step = decide(*child, path, enter);
    if (step == Step::Enter) {
      stack.push_back({enter, 0, 0, path.size() - before});
      continue;
    }
    if (step == Step::List) found.push_back({path, child});
    path.resize(before);
  }
  return found;
}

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
  return walk_paths(container, [](const XmlElement& child, std::vector<std::uint32_t>& path,
                                  const XmlElement*& enter) {
    if (const auto wrapped = enter_wrapper(child, path, enter)) return *wrapped;
    if (is_block_element(child.name) || !has_known_prefix(child.name)) return Step::List;
    return Step::Skip;
  });
}

std::vector<LocatedElement> find_elements_through_containers(const XmlElement& container,
                                                             std::string_view local) {
  return walk_paths(container, [local](const XmlElement& child, std::vector<std::uint32_t>& path,
                                       const XmlElement*& enter) {
    if (const auto wrapped = enter_wrapper(child, path, enter)) return *wrapped;
    if (xml::qname_matches(child.name, "w", "sdt")) {
      const XmlElement* content = xml::find_child(child, "w", "sdtContent");
      if (content == nullptr) return Step::Skip;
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

const XmlElement* find_chart_element(const XmlElement& element, std::uint32_t depth) {
  return bounded_search(element, depth, [](const XmlElement& candidate) {
    return xml::local_name(candidate.name) == "chart";
  });
}

const XmlElement* find_descendant_by_qname(const XmlElement& element, std::string_view qname,
                                           std::uint32_t depth) {
  return bounded_search(element, depth,
                        [qname](const XmlElement& candidate) { return candidate.name == qname; });
}

}  // namespace qo::reader
