/*
 * Copies a JSON tree into a canonical tree by recursion, children before their parent, so the call
 * depth follows the nesting of the input. The first error is passed up unchanged through every
 * level and the partly built containers are dropped. The error therefore doesn't tell where in the
 * tree the number stood.
 */
#include "package/canonicalize.h"

#include <cmath>
#include <utility>

#include "common/json/value.h"

namespace qo::model {

std::expected<CanonicalValue, CanonicalEncodingError> canonicalize_json_value(
    const qo::json::Value& value) {
  using qo::json::Kind;
  switch (value.kind()) {
    case Kind::Null: return CanonicalValue::null();
    case Kind::Bool: return CanonicalValue::boolean(value.as_bool());
    case Kind::String: return CanonicalValue::string(std::string(value.as_string()));
    case Kind::Number: {
      // A double holds every whole number only up to 2^53, so 9007199254740993 can come out as
      // 9007199254740992.
      const double number = value.as_number().as_f64();
      // Catches both infinities and NaN here, before a value is built, because JSON text has no
      // form for them.
      if (!std::isfinite(number)) {
        return std::unexpected(CanonicalEncodingError{CanonicalErrorKind::NonFiniteNumber, {}});
      }
      return CanonicalValue::num(number);
    }
    case Kind::Array: {
      std::vector<CanonicalValue> items;
      items.reserve(value.as_array().size());
      for (const auto& item : value.as_array()) {
        auto converted = canonicalize_json_value(item);
        if (!converted) return std::unexpected(std::move(converted.error()));
        items.push_back(std::move(*converted));
      }
      return CanonicalValue::array(std::move(items));
    }
    case Kind::Object: {
      std::vector<CanonicalMember> members;
      members.reserve(value.as_object().size());
      for (const auto& [key, member] : value.as_object()) {
        auto converted = canonicalize_json_value(member);
        if (!converted) return std::unexpected(std::move(converted.error()));
        // Keys are copied in the order met and are not compared with each other, so this step
        // reports no duplicates.
        members.push_back({key.str(), std::move(*converted)});
      }
      return CanonicalValue::object(std::move(members));
    }
  }
  return CanonicalValue::null();
}

}  // namespace qo::model
