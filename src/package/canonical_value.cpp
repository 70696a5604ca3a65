/*
 * Builds the nodes of the canonical tree, compares them and words the encoding errors. Each
 * factory starts from a default value, which is Null, then sets the kind and the one field that
 * kind uses; the comparison reads that same field, so a new kind needs both. The factories don't
 * check their input: duplicate keys, non-finite numbers and date texts are stored as given.
 */
#include "package/canonical_value.h"

#include <utility>

namespace qo::model {

CanonicalValue CanonicalValue::null() { return {}; }

CanonicalValue CanonicalValue::boolean(bool value) {
  CanonicalValue v;
  v.kind = CanonicalKind::Bool;
  v.flag = value;
  return v;
}

CanonicalValue CanonicalValue::string(std::string value) {
  CanonicalValue v;
  v.kind = CanonicalKind::String;
  v.text = std::move(value);
  return v;
}

CanonicalValue CanonicalValue::num(double value) {
  CanonicalValue v;
  v.kind = CanonicalKind::Number;
  v.number = value;
  return v;
}

CanonicalValue CanonicalValue::array(std::vector<CanonicalValue> values) {
  CanonicalValue v;
  v.kind = CanonicalKind::Array;
  v.items = std::move(values);
  return v;
}

CanonicalValue CanonicalValue::object(std::vector<CanonicalMember> members) {
  CanonicalValue v;
  v.kind = CanonicalKind::Object;
  v.members = std::move(members);
  return v;
}

// Entries go into the same field as an object's members, so the kind alone tells the two apart. A
// map and an object with equal entries are therefore unequal.
CanonicalValue CanonicalValue::map(std::vector<CanonicalMember> entries) {
  CanonicalValue v;
  v.kind = CanonicalKind::Map;
  v.members = std::move(entries);
  return v;
}

CanonicalValue CanonicalValue::binary(std::vector<std::uint8_t> bytes) {
  CanonicalValue v;
  v.kind = CanonicalKind::Binary;
  v.bytes = std::move(bytes);
  return v;
}

// Shares the text field with String, so a date and a string of the same text differ by kind only.
CanonicalValue CanonicalValue::date(std::string text) {
  CanonicalValue v;
  v.kind = CanonicalKind::Date;
  v.text = std::move(text);
  return v;
}

bool operator==(const CanonicalValue& a, const CanonicalValue& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case CanonicalKind::Null: return true;
    case CanonicalKind::Bool: return a.flag == b.flag;
    // This is plain floating-point equality: 0.0 equals -0.0, and a NaN is unequal even to itself.
    case CanonicalKind::Number: return a.number == b.number;
    case CanonicalKind::String:
    case CanonicalKind::Date: return a.text == b.text;
    case CanonicalKind::Array: return a.items == b.items;
    case CanonicalKind::Object:
    // Members compare in stored order, for objects as well as maps: a then b is not equal to b
    // then a, although the writer orders object members itself.
    case CanonicalKind::Map: return a.members == b.members;
    case CanonicalKind::Binary: return a.bytes == b.bytes;
  }
  // Reached only when the kind holds a value outside the enumeration.
  return false;
}

std::string fmt_canonical_encoding_error(const CanonicalEncodingError& error) {
  switch (error.kind) {
    case CanonicalErrorKind::DuplicateObjectKey:
      return "canonical object contains duplicate key " + error.payload;
    case CanonicalErrorKind::DuplicateMapKey:
      return "canonical map contains duplicate key " + error.payload;
    case CanonicalErrorKind::NonFiniteNumber:
      return "canonical JSON cannot encode a non-finite number";
    case CanonicalErrorKind::DateNotUtc:
      return "canonical date is not a UTC ISO-8601 value: " + error.payload;
    case CanonicalErrorKind::SerializationFailed:
      return "canonical serialization failed: " + error.payload;
  }
  return {};
}

}  // namespace qo::model
