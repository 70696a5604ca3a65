#include "common/unicode_case.h"

#include <unicode/utf16.h>
#include <unicode/ustring.h>

#include <vector>

#include "common/internal_fault.h"
#include "common/utf8.h"

namespace qo {
namespace {

bool is_ascii_without_upper(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z')) return false;
  }
  return true;
}

std::vector<UChar> to_utf16(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  std::int32_t length = 0;
  u_strFromUTF8WithSub(nullptr, 0, &length, utf8.data(), static_cast<std::int32_t>(utf8.size()),
                       0xFFFD, nullptr, &status);
  std::vector<UChar> units(static_cast<std::size_t>(length));
  status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(units.data(), length, &length, utf8.data(),
                       static_cast<std::int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) throw InternalFault("UTF-8 to UTF-16 conversion failed");
  return units;
}

}  // namespace

namespace {

using IcuCaseMapping = std::int32_t (*)(UChar*, std::int32_t, const UChar*, std::int32_t, const char*,
                                       UErrorCode*);

// The whole text through one of ICU's full case mappings in the root locale.
std::string map_case_unicode(std::string_view utf8, IcuCaseMapping mapping) {
  const std::vector<UChar> units = to_utf16(utf8);
  const auto unit_count = static_cast<std::int32_t>(units.size());
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t mapped_length = mapping(nullptr, 0, units.data(), unit_count, "", &status);
  std::vector<UChar> mapped(static_cast<std::size_t>(mapped_length));
  status = U_ZERO_ERROR;
  mapping(mapped.data(), mapped_length, units.data(), unit_count, "", &status);
  if (U_FAILURE(status)) throw InternalFault("Unicode case mapping failed");
  std::int32_t out_length = 0;
  status = U_ZERO_ERROR;
  u_strToUTF8(nullptr, 0, &out_length, mapped.data(), mapped_length, &status);
  std::string out(static_cast<std::size_t>(out_length), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), out_length, &out_length, mapped.data(), mapped_length, &status);
  if (U_FAILURE(status)) throw InternalFault("UTF-16 to UTF-8 conversion failed");
  return out;
}

}  // namespace

std::string to_lower_unicode(std::string_view utf8) {
  if (is_ascii_without_upper(utf8)) return std::string(utf8);
  return map_case_unicode(utf8, u_strToLower);
}

std::string to_upper_unicode(std::string_view utf8) { return map_case_unicode(utf8, u_strToUpper); }

std::size_t upper_case_length(char32_t ch) {
  if (ch < 0x80) return 1;
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 1;
  UChar units[2];
  std::int32_t unit_count = 0;
  U16_APPEND_UNSAFE(units, unit_count, static_cast<UChar32>(ch));
  UChar upper[16];
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t upper_units = u_strToUpper(upper, 16, units, unit_count, "", &status);
  if (U_FAILURE(status) || upper_units > 16) return 1;
  return static_cast<std::size_t>(u_countChar32(upper, upper_units));
}

std::size_t upper_case_character_count(std::string_view utf8) {
  std::size_t count = 0;
  std::size_t offset = 0;
  while (offset < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[offset]);
    if (byte < 0x80) {
      ++offset;
      ++count;
      continue;
    }
    const std::int32_t c = next_utf8_code_point(utf8, offset);
    count += c < 0 ? 1 : upper_case_length(static_cast<char32_t>(c));
  }
  return count;
}

}  // namespace qo
