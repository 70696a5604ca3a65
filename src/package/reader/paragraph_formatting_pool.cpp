/*
 * Remembers the last few paragraph property elements and finds one again by comparing markup. A
 * hit moves to the end of the list and a full list drops its front, so the least recently used
 * entry goes first. The pointer find returns leads into that list and holds only until the next
 * find or remember.
 */
#include "package/reader/paragraph_formatting_pool.h"

#include <cstddef>
#include <utility>

namespace qo::reader {
namespace {

using xml::XmlElement;

constexpr std::size_t kRecentProperties = 8;
// Kept markup is at most this deep and this large, which bounds the comparison's recursion.
constexpr std::size_t kMaxDepth = 3;
constexpr std::size_t kMaxNodes = 24;

// Counts an element, its attributes and its children, then recurses, so nested elements count
// twice. Two children with one attribute each give 3 + 2 + 2 = 7.
bool small_markup(const XmlElement& element, std::size_t depth, std::size_t& nodes) {
  nodes += 1 + element.attributes.size() + element.children.size();
  if (nodes > kMaxNodes) return false;
  for (const xml::XmlNode& child : element.children) {
    const XmlElement* nested = child.as_element();
    if (nested == nullptr) continue;
    // The root is depth 1, so elements nested below depth 3 are refused; text there is fine.
    if (depth == kMaxDepth || !small_markup(*nested, depth + 1, nodes)) return false;
  }
  return true;
}

// Names, attributes and character data as written; `kept` is small, so the recursion is shallow.
bool same_markup(const XmlElement& read, const XmlElement& kept) {
  if (read.name != kept.name.view() || read.attributes.size() != kept.attributes.size() ||
      read.children.size() != kept.children.size()) {
    return false;
  }
  // Compared by position: the same attributes in another order are a miss, which only costs a
  // fresh read.
  for (std::size_t i = 0; i < kept.attributes.size(); ++i) {
    if (read.attributes[i] != kept.attributes[i]) return false;
  }
  for (std::size_t i = 0; i < kept.children.size(); ++i) {
    const xml::XmlNode& left = read.children[i];
    const xml::XmlNode& right = kept.children[i];
    if (left.kind() != right.kind()) return false;
    if (const XmlElement* element = right.as_element()) {
      if (!same_markup(*left.as_element(), *element)) return false;
    } else if (left.text() != right.text()) {
      return false;
    }
  }
  return true;
}

}  // namespace

const PooledParagraphProperties* ParagraphFormattingPool::find(const XmlElement& ppr) {
  for (std::size_t i = recent_.size(); i-- > 0;) {
    if (!same_markup(ppr, recent_[i].ppr)) continue;
    if (i + 1 != recent_.size()) {
      Entry found = std::move(recent_[i]);
      recent_.erase(recent_.begin() + static_cast<std::ptrdiff_t>(i));
      recent_.push_back(std::move(found));
    }
    return &recent_.back().read;
  }
  return nullptr;
}

void ParagraphFormattingPool::remember(const XmlElement& ppr, const PooledParagraphProperties& read) {
  std::size_t nodes = 0;
  if (!small_markup(ppr, 1, nodes)) return;
  // A ninth entry pushes out the front one.
  if (recent_.size() == kRecentProperties) recent_.erase(recent_.begin());
  recent_.push_back({ppr, read});
}

}  // namespace qo::reader
