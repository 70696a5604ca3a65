#pragma once
// Unicode case mapping of UTF-8 text (full case mappings, root locale).
#include <cstddef>
#include <string>
#include <string_view>

namespace qo {

// The text lower-cased; ill-formed bytes are read as U+FFFD first.
std::string to_lower_unicode(std::string_view utf8);
// The text upper-cased (U+00DF becomes "SS"); ill-formed bytes are read as U+FFFD first.
std::string to_upper_unicode(std::string_view utf8);

// The number of characters of `ch`'s full upper-case mapping taken alone, without context or
// language rules (U+00DF gives 2, U+FB03 gives 3, most characters 1).
std::size_t upper_case_length(char32_t ch);

// The sum of upper_case_length over the characters of `utf8`; ill-formed bytes count as U+FFFD.
std::size_t upper_case_character_count(std::string_view utf8);

}  // namespace qo
