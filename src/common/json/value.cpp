#include "common/json/value.h"

#include <utility>

#include "common/internal_fault.h"
#include "common/json/tree_walks.h"

namespace qo::json {

void Value::wrong_kind(const char* wanted) {
  throw InternalFault(std::string("JSON value is not ") + wanted);
}

// A list borrowed from an arena is left alone: nothing in an arena is destroyed one by one.
void Value::release() noexcept {
  switch (kind_) {
    case Kind::String: string_.~String(); break;
    case Kind::Array:
      if (array_.capacity() != 0 && !array_.empty()) release_children();
      array_.~List();
      break;
    case Kind::Object:
      if (object_.members_.capacity() != 0 && !object_.empty()) release_children();
      object_.~Object();
      break;
    default: break;
  }
  kind_ = Kind::Null;
}

// Shallow trees are destroyed by plain recursion; beyond a depth budget the children are taken
// apart with an explicit stack.
void Value::release_children() noexcept {
  const tree::ReleaseDepth nesting;
  if (!nesting.within_budget() && tree::has_nested_children(*this)) tree::dismantle(*this);
  // Children go last to first, the reverse of the order in which they were read and allocated,
  // which the allocator merges most cheaply.
  if (kind_ == Kind::Array) {
    for (auto it = array_.rbegin(); it != array_.rend(); ++it)
      if (it->kind_ >= Kind::String) it->release();
    array_.clear();
  } else {
    for (auto it = object_.end(); it != object_.begin();) {
      Value& child = (*--it).second;
      if (child.kind_ >= Kind::String) child.release();
    }
    object_.clear();
  }
}

Value::Value(const Value& other) : kind_(Kind::Null) { tree::deep_copy(other, *this); }

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    Value copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Value& Value::move_over(Value& other) noexcept {
  if (this != &other) {
    Value moved(std::move(other));  // `other` may live inside this tree
    release();
    relocate_from(moved);
  }
  return *this;
}

bool operator==(const Value& a, const Value& b) { return tree::deep_equal(a, b); }

}  // namespace qo::json
