#pragma once
// The value tree behind the document digest. It has exactly one text form (canonical_json.h):
// Object members are ordered by the writer, Map entries keep the order in which they were built.
#include <cstdint>
#include <string>
#include <vector>

namespace qo::model {

enum class CanonicalKind : std::uint8_t { Null, Bool, String, Number, Array, Object, Map, Binary, Date };

struct CanonicalMember;

struct CanonicalValue {
  CanonicalKind kind = CanonicalKind::Null;
  bool flag = false;                     // Bool
  double number = 0.0;                   // Number
  std::string text;                      // String, Date
  std::vector<CanonicalValue> items;     // Array
  std::vector<CanonicalMember> members;  // Object, Map
  std::vector<std::uint8_t> bytes;       // Binary

  static CanonicalValue null();
  static CanonicalValue boolean(bool value);
  static CanonicalValue string(std::string value);
  static CanonicalValue num(double value);
  static CanonicalValue array(std::vector<CanonicalValue> values);
  static CanonicalValue object(std::vector<CanonicalMember> members);
  static CanonicalValue map(std::vector<CanonicalMember> entries);
  static CanonicalValue binary(std::vector<std::uint8_t> bytes);
  static CanonicalValue date(std::string text);

  friend bool operator==(const CanonicalValue&, const CanonicalValue&);
};

// A member of an Object or an entry of a Map.
struct CanonicalMember {
  std::string key;
  CanonicalValue value;

  friend bool operator==(const CanonicalMember&, const CanonicalMember&) = default;
};

enum class CanonicalErrorKind : std::uint8_t {
  DuplicateObjectKey,
  DuplicateMapKey,
  NonFiniteNumber,
  DateNotUtc,
  SerializationFailed,
};

// `payload` is the key, the date text or the serialization message; empty for NonFiniteNumber.
struct CanonicalEncodingError {
  CanonicalErrorKind kind = CanonicalErrorKind::SerializationFailed;
  std::string payload;

  friend bool operator==(const CanonicalEncodingError&, const CanonicalEncodingError&) = default;
};

std::string fmt_canonical_encoding_error(const CanonicalEncodingError& error);

}  // namespace qo::model
