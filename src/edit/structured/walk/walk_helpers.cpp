/*
 * Pure helper functions that order note stories, pick number formats, build keys and filter
 * attributes; they share no state and can be called in any order. Story ids pass through
 * signed_decimal into a StorySortKey, whose operator< then compares without parsing again. The
 * three attribute filters differ only in the names they hand to keep_unless.
 */
#include "edit/structured/walk/walk_helpers.h"

#include <cstdint>
#include <initializer_list>


namespace qo::structured {

namespace {

// An optional sign and one or more decimal digits, within the signed 64-bit range.
std::optional<std::int64_t> signed_decimal(std::string_view text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // Refuses empty text as well as a lone sign.
  if (digits.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, since unsigned overflow would wrap silently. With magnitude
    // 1844674407370955161, a digit 5 just fits and a digit 6 is refused.
    if (magnitude > (UINT64_MAX - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  if (negative) {
    if (magnitude > static_cast<std::uint64_t>(INT64_MAX) + 1) return std::nullopt;
    // The magnitude of INT64_MIN is one more than INT64_MAX, so it cannot be cast and negated like
    // the others.
    return magnitude == static_cast<std::uint64_t>(INT64_MAX) + 1 ? INT64_MIN
                                                                  : -static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

// Names match exactly, including case. An entry that is not a crdt::Any is dropped before its name
// is looked at.
KeptAttribute keep_unless(std::string_view key, const crdt::Out& value, std::initializer_list<std::string_view> dropped) {
  const crdt::Any* plain = std::get_if<crdt::Any>(&value);
  if (plain == nullptr) return std::nullopt;
  for (std::string_view name : dropped)
    if (key == name) return std::nullopt;
  return std::pair<std::string, crdt::Any>(std::string(key), *plain);
}

}  // namespace

bool operator<(const StorySortKey& a, const StorySortKey& b) {
  if (a.category != b.category) return a.category < b.category;
  // When just one key has a number, the one without it comes first. Past this line both have a
  // number or neither has.
  if (a.number.has_value() != b.number.has_value()) return !a.number.has_value();
  if (a.number && *a.number != *b.number) return *a.number < *b.number;
  // Separates ids with equal numbers: "+7", "007" and "7" all parse to 7 and sort in that order by
  // their bytes.
  return a.text < b.text;  // std::string compares bytes as unsigned
}

StorySortKey story_sort_key(std::uint8_t category, std::string_view id) {
  return StorySortKey{category, signed_decimal(id), std::string(id)};
}

std::optional<std::string> placeholder_level_format(std::span<const std::string> formats,
                                                    const std::optional<std::string>& fallback,
                                                    std::string_view marker, std::uint32_t n) {
  std::string placeholder(1, '%');
  placeholder += std::to_string(n);
  if (marker.find(placeholder) == std::string_view::npos) return std::nullopt;
  // Levels count from 1, and testing n >= 1 first keeps n - 1 from wrapping. With three formats, n
  // = 2 gives formats[1], while n = 4 gives the fallback, which may itself be absent.
  if (n >= 1 && n <= formats.size()) return formats[n - 1];
  return fallback;
}

std::string join_key3(std::string_view first, std::string_view second, std::uint64_t n) {
  std::string key;
  // 22 is room for two separators and the 20 digits of the largest 64-bit number, so the appends
  // need no further allocation.
  key.reserve(first.size() + second.size() + 22);
  key.append(first).append("|").append(second).append("|").append(std::to_string(n));
  return key;
}

std::string join_key2(std::string_view text, std::uint64_t n) {
  std::string key(text);
  key.append("|").append(std::to_string(n));
  return key;
}

KeptAttribute attrs_without_identity(std::string_view key, const crdt::Out& value) {
  return keep_unless(key, value, {"_kind", "paraId", "paraOrigin", "ooxmlParaId", "sourceParaId"});
}
KeptAttribute attrs_without_kind(std::string_view key, const crdt::Out& value) {
  return keep_unless(key, value, {"_kind"});
}
KeptAttribute attrs_without_kind_and_para_id(std::string_view key, const crdt::Out& value) {
  return keep_unless(key, value, {"_kind", "paraId"});
}

}  // namespace qo::structured
