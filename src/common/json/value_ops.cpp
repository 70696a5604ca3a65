/*
 * Reads and rewrites JSON value trees. Normalisation changes the tree in place, walking it with an
 * explicit stack and swapping whole floats for integers, while the truth, count and text readings
 * switch on a value's kind and leave it untouched. Pointer lookup descends one token at a time and
 * returns a pointer into the caller's tree, valid only while that tree is.
 */
#include "common/json/value_ops.h"

#include <cmath>
#include <optional>
#include <vector>

#include "common/json/emit.h"
#include "common/json/number_text.h"
#include "common/json/value.h"

namespace qo::json {

namespace {

constexpr double kTwoTo63 = 9223372036854775808.0;

std::optional<Number> integral_form(double f) {
  if (!std::isfinite(f) || f != std::trunc(f) || std::abs(f) > kTwoTo63) return std::nullopt;
  // -0.0 passes this test and becomes 0. Only 2^63 itself reaches the clamp, since larger values
  // were refused above; the cast alone would give 9223372036854775808, one past the signed range.
  if (f >= 0) return Number::from_u64(f >= kTwoTo63 ? 9223372036854775807ull : static_cast<std::uint64_t>(f));
  return Number::from_i64(trunc_sat_i64(f));
}

// The array index an RFC 6901 token names: digits without a leading zero (except "0").
std::optional<std::size_t> array_index(std::string_view token) {
  if (token.empty() || (token.size() > 1 && token[0] == '0')) return std::nullopt;
  auto index = parse_u64_decimal(token);
  if (!index || token[0] == '+') return std::nullopt;
  return static_cast<std::size_t>(*index);
}

std::string unescape_token(std::string_view token) {
  std::string out;
  for (std::size_t i = 0; i < token.size(); ++i) {
    if (token[i] == '~' && i + 1 < token.size() && (token[i + 1] == '0' || token[i + 1] == '1')) {
      // Both escapes are decoded in one pass, so "~01" gives "~1" and not "/"; a tilde before any
      // other character stays as it is.
      out += token[i + 1] == '1' ? '/' : '~';
      ++i;
    } else {
      out += token[i];
    }
  }
  return out;
}

}  // namespace

void normalize_integral_numbers(Value& root) {
  std::vector<Value*> pending{&root};
  while (!pending.empty()) {
    Value* v = pending.back();
    pending.pop_back();
    switch (v->kind()) {
      case Kind::Number:
        if (v->as_number().kind == Number::Kind::F64)
          if (auto n = integral_form(v->as_number().f)) *v = Value(*n);
        break;
      case Kind::Array:
        // The stacked addresses stay good because only number nodes are overwritten and no
        // container grows or shrinks during the walk.
        for (Value& item : v->as_array()) pending.push_back(&item);
        break;
      case Kind::Object:
        for (auto&& member : v->as_object()) pending.push_back(&member.second);
        break;
      default: break;
    }
  }
}

bool json_truthy(const Value& value) {
  switch (value.kind()) {
    case Kind::Null: return false;
    case Kind::Bool: return value.as_bool();
    case Kind::Number: return value.as_number().as_f64() != 0;
    case Kind::String: return !value.as_string().empty();
    default: break;
  }
  return true;
}

std::uint64_t json_count(const Value& value, std::uint64_t fallback) {
  if (!value.is_number()) return fallback;
  const Number& n = value.as_number();
  switch (n.kind) {
    case Number::Kind::U64: return n.u;
    case Number::Kind::I64: return 0;
    case Number::Kind::F64: break;
  }
  return trunc_sat_u64(n.f);
}

std::string json_value_text(const Value& value) {
  switch (value.kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return value.as_bool() ? "true" : "false";
    case Kind::Number: return json_value_number_text(value.as_number());
    case Kind::String: return std::string(value.as_string());
    case Kind::Array:
    case Kind::Object: break;
  }
  return to_display_text(value);
}

const Value* json_pointer(const Value& root, std::string_view pointer) {
  const Value* at = &root;
  if (pointer.empty()) return at;
  if (pointer[0] != '/') return nullptr;
  pointer.remove_prefix(1);
  for (;;) {
    const std::size_t slash = pointer.find('/');
    // For "/a/0" the first pass takes "a" and leaves "0"; the second finds no slash, so substr
    // takes the rest. Splitting comes before unescaping, so "~1" never separates tokens.
    const std::string token = unescape_token(pointer.substr(0, slash));
    if (at->is_object()) {
      at = at->find(token);
    } else if (at->is_array()) {
      const auto index = array_index(token);
      at = index && *index < at->as_array().size() ? &at->as_array()[*index] : nullptr;
    } else {
      at = nullptr;
    }
    if (at == nullptr || slash == std::string_view::npos) return at;
    pointer.remove_prefix(slash + 1);
  }
}

Value number_value_from_double(double value) {
  if (!std::isfinite(value)) return Value();
  // The upper bound is exclusive because 2^63 does not fit int64_t and casting it would be
  // undefined; it stays a float here, unlike in integral_form.
  if (value == std::trunc(value) && value >= -kTwoTo63 && value < kTwoTo63)
    return Value(Number::from_i64(static_cast<std::int64_t>(value)));
  return Value(value);
}

}  // namespace qo::json
