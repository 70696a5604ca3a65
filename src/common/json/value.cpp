#include "common/json/value.h"

#include <utility>

#include "common/internal_fault.h"
#include "common/json/tree_walks.h"

namespace qo::json {

void Value::wrong_kind(const char* wanted) {
  throw InternalFault(std::string("JSON value is not ") + wanted);
}

void Value::release() noexcept {
  switch (kind_) {
    case Kind::String: string_.~basic_string(); break;
    case Kind::Array:
      if (!array_.empty()) release_children();
      array_.~vector();
      break;
    case Kind::Object:
      if (!object_.empty()) release_children();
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

// Moves the payload of a container or string into this (which holds nothing).
void Value::steal_payload(Value& other) noexcept {
  switch (kind_) {
    case Kind::String:
      new (&string_) std::string(std::move(other.string_));
      other.string_.~basic_string();
      break;
    case Kind::Array:
      new (&array_) Array(std::move(other.array_));
      other.array_.~vector();
      break;
    case Kind::Object:
      new (&object_) Object(std::move(other.object_));
      other.object_.~Object();
      break;
    default: break;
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
    // `other` may live inside this tree; detach it before releasing our payload.
    Value moved;
    moved.steal(other);
    release();
    steal(moved);
  }
  return *this;
}

const Value* Value::find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &it->second;
}

Value* Value::find(std::string_view key) {
  return const_cast<Value*>(std::as_const(*this).find(key));
}

bool operator==(const Value& a, const Value& b) { return tree::deep_equal(a, b); }

}  // namespace qo::json
