#pragma once
// One piece of a paragraph's inline content: a run, hyperlink, bookmark mark, simple or complex
// field, inline content control, equation or raw XML element. Nodes nest (hyperlinks, controls
// and fields hold lists of nodes), so the large and recursive kinds live in boxes of their own and
// the node's special members are defined out of line, where every kind is complete. A run, the
// commonest node, is held in place: boxing it would cost an allocation per run, and the node
// stays no larger than the other items of a paragraph's content.
//
// Fields are shared, not owned: a field's result is held both as its structured content and in
// its tree, and a field nested in another is held by the outer field's lists and tree, so a deep
// copy at each level would double the model per level of nesting. A shared field is read through
// `get_if` and changed only through `unshare_if`, which copies it first when it is shared.
#include <cstddef>
#include <type_traits>
#include <variant>
#include <vector>

#include "model/bookmark.h"
#include "model/math_equation.h"
#include "model/raw_inline_xml.h"
#include "model/run.h"
#include "model/shared_handle.h"

namespace qo::model {

struct Hyperlink;
struct SimpleField;
struct ComplexField;
struct InlineSdt;

class InlineNode {
 public:
  // In declaration order, which is also the order in which a reader would try them.
  using Alternatives =
      std::variant<Run, Owned<Hyperlink>, Owned<BookmarkStart>, BookmarkEnd,
                   Shared<SimpleField>, Shared<ComplexField>, Owned<InlineSdt>, Owned<MathEquation>,
                   Owned<RawInlineXml>>;

  template <class T>
  static constexpr bool kShared = std::is_same_v<T, SimpleField> || std::is_same_v<T, ComplexField>;
  // Kinds held in place rather than boxed.
  template <class T>
  static constexpr bool kInPlace = std::is_same_v<T, Run> || std::is_same_v<T, BookmarkEnd>;
  // What `get_if` gives: a shared kind is never changed in place.
  template <class T>
  using Access = std::conditional_t<kShared<T>, const T*, T*>;

  // A node is any of its kinds. The constructors are out of line so that only the code that
  // builds a boxed kind needs that kind's definition.
  // An empty bookmark end: a cheap placeholder for a reader to fill.
  InlineNode();
  InlineNode(Run&& run);
  InlineNode(const Run& run);
  InlineNode(Owned<Hyperlink> hyperlink);
  InlineNode(BookmarkStart start);
  InlineNode(Owned<BookmarkStart> start);
  InlineNode(BookmarkEnd end);
  InlineNode(Shared<SimpleField> field);
  InlineNode(Shared<ComplexField> field);
  InlineNode(Owned<InlineSdt> control);
  InlineNode(MathEquation equation);
  InlineNode(Owned<MathEquation> equation);
  InlineNode(Owned<RawInlineXml> raw);
  InlineNode(const InlineNode&);
  InlineNode(InlineNode&&) noexcept;
  InlineNode& operator=(const InlineNode&);
  InlineNode& operator=(InlineNode&&) noexcept;
  ~InlineNode();

  std::size_t index() const noexcept { return value.index(); }

  // The held record, or null when the node is of another kind.
  template <class T>
  Access<T> get_if() noexcept;
  template <class T>
  const T* get_if() const noexcept;
  // A shared kind's record for changing, made this node's own first; null for another kind.
  template <class T>
  T* unshare_if();

  friend bool operator==(const InlineNode& a, const InlineNode& b);

  Alternatives value;
};

template <class T>
InlineNode::Access<T> InlineNode::get_if() noexcept {
  if constexpr (kInPlace<T>) {
    return std::get_if<T>(&value);
  } else if constexpr (kShared<T>) {
    const auto* box = std::get_if<Shared<T>>(&value);
    return box == nullptr ? nullptr : &box->get();
  } else {
    auto* box = std::get_if<Owned<T>>(&value);
    return box == nullptr ? nullptr : &box->get();
  }
}

template <class T>
const T* InlineNode::get_if() const noexcept {
  return const_cast<InlineNode*>(this)->get_if<T>();
}

template <class T>
T* InlineNode::unshare_if() {
  static_assert(kShared<T>, "only shared kinds are unshared");
  auto* box = std::get_if<Shared<T>>(&value);
  return box == nullptr ? nullptr : &box->unshare();
}

}  // namespace qo::model
