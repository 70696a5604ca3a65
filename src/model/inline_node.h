#pragma once
// One piece of a paragraph's inline content: a run, hyperlink, bookmark mark, simple or complex
// field, inline content control, equation or raw XML element. Nodes nest (hyperlinks, controls
// and fields hold lists of nodes), so the large and recursive kinds live in boxes of their own and
// the node's special members are defined out of line, where every kind is complete.
#include <cstddef>
#include <type_traits>
#include <variant>
#include <vector>

#include "model/bookmark.h"
#include "model/math_equation.h"
#include "model/raw_inline_xml.h"
#include "model/shared_handle.h"

namespace qo::model {

struct Run;
struct Hyperlink;
struct SimpleField;
struct ComplexField;
struct InlineSdt;

class InlineNode {
 public:
  // In declaration order, which is also the order in which a reader would try them.
  using Alternatives =
      std::variant<Owned<Run>, Owned<Hyperlink>, BookmarkStart, BookmarkEnd, Owned<SimpleField>,
                   Owned<ComplexField>, Owned<InlineSdt>, MathEquation, Owned<RawInlineXml>>;

  // A node is any of its kinds. The constructors are out of line so that only the code that
  // builds a boxed kind needs that kind's definition.
  // An empty bookmark end: a cheap placeholder for a reader to fill.
  InlineNode();
  InlineNode(Owned<Run> run);
  InlineNode(Owned<Hyperlink> hyperlink);
  InlineNode(BookmarkStart start);
  InlineNode(BookmarkEnd end);
  InlineNode(Owned<SimpleField> field);
  InlineNode(Owned<ComplexField> field);
  InlineNode(Owned<InlineSdt> control);
  InlineNode(MathEquation equation);
  InlineNode(Owned<RawInlineXml> raw);
  InlineNode(const InlineNode&);
  InlineNode(InlineNode&&) noexcept;
  InlineNode& operator=(const InlineNode&);
  InlineNode& operator=(InlineNode&&) noexcept;
  ~InlineNode();

  std::size_t index() const noexcept { return value.index(); }

  // The held record, or null when the node is of another kind.
  template <class T>
  T* get_if() noexcept;
  template <class T>
  const T* get_if() const noexcept;

  friend bool operator==(const InlineNode& a, const InlineNode& b);

  Alternatives value;
};

template <class T>
T* InlineNode::get_if() noexcept {
  if constexpr (std::is_same_v<T, BookmarkStart> || std::is_same_v<T, BookmarkEnd> ||
                std::is_same_v<T, MathEquation>) {
    return std::get_if<T>(&value);
  } else {
    auto* box = std::get_if<Owned<T>>(&value);
    return box == nullptr ? nullptr : &box->get();
  }
}

template <class T>
const T* InlineNode::get_if() const noexcept {
  return const_cast<InlineNode*>(this)->get_if<T>();
}

}  // namespace qo::model
