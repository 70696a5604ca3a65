#include "common/json/value.h"

#include <utility>

#include "common/internal_fault.h"

namespace qo::json {

namespace {

// Counts containers being destroyed on this thread, one per nested release().
thread_local int t_destruction_depth = 0;

class DestructionDepth {
 public:
  DestructionDepth() noexcept { ++t_destruction_depth; }
  ~DestructionDepth() { --t_destruction_depth; }
  DestructionDepth(const DestructionDepth&) = delete;
  DestructionDepth& operator=(const DestructionDepth&) = delete;
  bool within_budget() const noexcept { return t_destruction_depth < 64; }
};

bool is_filled_container(const Value& v) {
  return (v.is_array() && !v.as_array().empty()) || (v.is_object() && !v.as_object().empty());
}

[[noreturn]] void wrong_kind(const char* wanted) {
  throw InternalFault(std::string("JSON value is not ") + wanted);
}

}  // namespace

// Helpers that need the private payload; kept here so the header stays small.
struct ValueTree {
  // Moves the non-empty containers among v's children into `pending`, then empties v, so that
  // nothing deeper than one level is destroyed recursively.
  static void take_children(Value& v, std::vector<Value>& pending) {
    if (v.kind_ == Kind::Array) {
      for (Value& child : v.array_)
        if (is_filled_container(child)) pending.push_back(std::move(child));
      v.array_.clear();
    } else if (v.kind_ == Kind::Object) {
      for (auto& member : v.object_)
        if (is_filled_container(member.second)) pending.push_back(std::move(member.second));
      v.object_.clear();
    }
  }

  static void dismantle(Value& v) {
    std::vector<Value> pending;
    take_children(v, pending);
    while (!pending.empty()) {
      Value next = std::move(pending.back());
      pending.pop_back();
      take_children(next, pending);
    }
  }

  // Copies the scalar of `from` into `to`, or makes `to` a container of the same shape whose
  // container children are still null and queued for copying.
  static void copy_shallow(const Value& from, Value& to,
                           std::vector<std::pair<const Value*, Value*>>& queue) {
    switch (from.kind_) {
      case Kind::Array: {
        Array items(from.array_.size());
        to = Value(std::move(items));
        for (std::size_t i = 0; i < from.array_.size(); ++i) {
          const Value& child = from.array_[i];
          if (is_filled_container(child))
            queue.emplace_back(&child, &to.array_[i]);
          else
            to.array_[i] = child;
        }
        return;
      }
      case Kind::Object: {
        to = Value(Object{});
        for (const auto& [key, child] : from.object_) {
          auto it = to.object_.emplace_hint(to.object_.end(), key, Value());
          if (is_filled_container(child))
            queue.emplace_back(&child, &it->second);
          else
            it->second = child;
        }
        return;
      }
      case Kind::Null: to = Value(); return;
      case Kind::Bool: to = Value(from.bool_); return;
      case Kind::Number: to = Value(from.number_); return;
      case Kind::String: to = Value(from.string_); return;
    }
  }

  static void deep_copy(const Value& from, Value& to) {
    std::vector<std::pair<const Value*, Value*>> queue;
    copy_shallow(from, to, queue);
    while (!queue.empty()) {
      auto [source, target] = queue.back();
      queue.pop_back();
      copy_shallow(*source, *target, queue);
    }
  }
};

void Value::release() noexcept {
  switch (kind_) {
    case Kind::String: string_.~basic_string(); break;
    case Kind::Array:
      if (!array_.empty()) release_children();
      array_.~vector();
      break;
    case Kind::Object:
      if (!object_.empty()) release_children();
      object_.~map();
      break;
    default: break;
  }
  kind_ = Kind::Null;
}

// Shallow trees are destroyed by plain recursion; beyond a depth budget the children are taken
// apart with an explicit stack.
void Value::release_children() noexcept {
  const DestructionDepth nesting;
  if (!nesting.within_budget() && has_nested_children()) ValueTree::dismantle(*this);
  if (kind_ == Kind::Array)
    array_.clear();
  else
    object_.clear();
}

// Destroys the payload of an object whose containers were moved from (and are empty).
void Value::drop_moved_payload() noexcept {
  switch (kind_) {
    case Kind::String: string_.~basic_string(); break;
    case Kind::Array: array_.~vector(); break;
    case Kind::Object: object_.~map(); break;
    default: break;
  }
  kind_ = Kind::Null;
}

bool Value::has_nested_children() const {
  if (kind_ == Kind::Array) {
    for (const Value& child : array_)
      if (is_filled_container(child)) return true;
  } else if (kind_ == Kind::Object) {
    for (const auto& member : object_)
      if (is_filled_container(member.second)) return true;
  }
  return false;
}

// Moves other's payload into this (which holds nothing) and leaves other null.
void Value::steal(Value& other) noexcept {
  kind_ = other.kind_;
  switch (kind_) {
    case Kind::Null: break;
    case Kind::Bool: bool_ = other.bool_; break;
    case Kind::Number: number_ = other.number_; break;
    case Kind::String: new (&string_) std::string(std::move(other.string_)); break;
    case Kind::Array: new (&array_) Array(std::move(other.array_)); break;
    case Kind::Object: new (&object_) Object(std::move(other.object_)); break;
  }
  other.drop_moved_payload();
}

Value::Value(const Value& other) : kind_(Kind::Null) { ValueTree::deep_copy(other, *this); }

Value::Value(Value&& other) noexcept : kind_(Kind::Null) { steal(other); }

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    Value copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (kind_ == Kind::Null) {  // nothing of ours can hold `other`
    steal(other);
  } else if (this != &other) {
    // `other` may live inside this tree; detach it before releasing our payload.
    Value moved;
    moved.steal(other);
    release();
    steal(moved);
  }
  return *this;
}

bool Value::as_bool() const {
  if (kind_ != Kind::Bool) wrong_kind("a boolean");
  return bool_;
}
const Number& Value::as_number() const {
  if (kind_ != Kind::Number) wrong_kind("a number");
  return number_;
}
const std::string& Value::as_string() const {
  if (kind_ != Kind::String) wrong_kind("a string");
  return string_;
}
std::string& Value::as_string() {
  if (kind_ != Kind::String) wrong_kind("a string");
  return string_;
}
const Array& Value::as_array() const {
  if (kind_ != Kind::Array) wrong_kind("an array");
  return array_;
}
Array& Value::as_array() {
  if (kind_ != Kind::Array) wrong_kind("an array");
  return array_;
}
const Object& Value::as_object() const {
  if (kind_ != Kind::Object) wrong_kind("an object");
  return object_;
}
Object& Value::as_object() {
  if (kind_ != Kind::Object) wrong_kind("an object");
  return object_;
}

const Value* Value::find(std::string_view key) const {
  if (kind_ != Kind::Object) return nullptr;
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &it->second;
}

Value* Value::find(std::string_view key) {
  return const_cast<Value*>(std::as_const(*this).find(key));
}

bool operator==(const Value& a, const Value& b) {
  std::vector<std::pair<const Value*, const Value*>> pending{{&a, &b}};
  while (!pending.empty()) {
    auto [x, y] = pending.back();
    pending.pop_back();
    if (x->kind() != y->kind()) return false;
    switch (x->kind()) {
      case Kind::Null: break;
      case Kind::Bool:
        if (x->as_bool() != y->as_bool()) return false;
        break;
      case Kind::Number:
        if (!(x->as_number() == y->as_number())) return false;
        break;
      case Kind::String:
        if (x->as_string() != y->as_string()) return false;
        break;
      case Kind::Array: {
        const Array& xs = x->as_array();
        const Array& ys = y->as_array();
        if (xs.size() != ys.size()) return false;
        for (std::size_t i = 0; i < xs.size(); ++i) pending.emplace_back(&xs[i], &ys[i]);
        break;
      }
      case Kind::Object: {
        const Object& xs = x->as_object();
        const Object& ys = y->as_object();
        if (xs.size() != ys.size()) return false;
        for (auto xi = xs.begin(), yi = ys.begin(); xi != xs.end(); ++xi, ++yi) {
          if (xi->first != yi->first) return false;
          pending.emplace_back(&xi->second, &yi->second);
        }
        break;
      }
    }
  }
  return true;
}

}  // namespace qo::json
