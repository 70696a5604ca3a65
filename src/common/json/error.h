#pragma once
// Errors of the JSON toolkit: a message and, for errors found while reading text, the 1-based
// line and the column (bytes since the last line feed) where reading stopped.
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/json/fwd.h"
#include "common/json/number.h"

namespace qo::json {

struct Position {
  std::uint64_t line = 1;
  std::uint64_t column = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

// The position of byte `offset` of `text`: lines count line feeds, the column counts the bytes
// between the last line feed and the offset.
Position position_at(std::string_view text, std::size_t offset);

class Error {
 public:
  Error() = default;
  explicit Error(std::string text, std::optional<Position> where = std::nullopt)
      : message(std::move(text)), position(where) {}

  // The message followed by " at line L column C" when the error has a position.
  std::string display() const;

  std::string message;
  std::optional<Position> position;
};

template <class T>
using Result = std::expected<T, Error>;
using Status = std::expected<void, Error>;

inline Status ok() { return {}; }

// The JSON value an error talks about, as the "found" part of its message.
struct Found {
  enum class Tag : std::uint8_t { Null, Bool, Integer, Float, String, Sequence, Map, UnitVariant };
  Tag tag = Tag::Null;
  bool boolean = false;
  Number number;
  std::string text;

  static Found null() { return {}; }
  static Found of_bool(bool b) { return {Tag::Bool, b, {}, {}}; }
  static Found of_number(Number n) {
    return {n.kind == Number::Kind::F64 ? Tag::Float : Tag::Integer, false, n, {}};
  }
  static Found of_string(std::string_view s) { return {Tag::String, false, {}, std::string(s)}; }
  static Found sequence() { return {Tag::Sequence, false, {}, {}}; }
  static Found map() { return {Tag::Map, false, {}, {}}; }
  static Found unit_variant() { return {Tag::UnitVariant, false, {}, {}}; }
};

Found found_of(const Value& value);
Found found_of(const Content& content);

// null, boolean `true`, integer `5`, floating point `2.5`, string "x", sequence, map,
// unit variant.
std::string describe(const Found& found);

Error invalid_type(const Found& found, std::string_view expected);
Error invalid_value(const Found& found, std::string_view expected);
Error invalid_length(std::uint64_t length, std::string_view expected);
Error missing_field(std::string_view key);
Error duplicate_field(std::string_view key);
Error unknown_variant(std::string_view name, std::span<const std::string_view> names);
Error unknown_field(std::string_view name, std::span<const std::string_view> names);
Error untagged_mismatch(std::string_view union_name);
Error custom(std::string message);

// `a`; `a` or `b`; one of `a`, `b`, `c`.
std::string one_of(std::span<const std::string_view> names);
// "<expecting> with N elements" ("with 1 element" for one).
std::string struct_len_text(std::string_view expecting, std::size_t count);
// "N elements in sequence" ("1 element in sequence").
std::string in_sequence_text(std::size_t count);

// A text in double quotes with backslash escapes for quotes and backslashes, \t \r \n \0, and
// \u{hex} for other control, non-printable and combining characters.
std::string quoted_debug_text(std::string_view text);

}  // namespace qo::json
