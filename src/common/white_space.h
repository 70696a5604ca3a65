#pragma once
// The Unicode White_Space property and trimming by it.
#include <string_view>

namespace qo {

bool is_white_space(char32_t c);

// Valid UTF-8 text without leading and trailing White_Space characters.
std::string_view trim_white_space(std::string_view utf8);
std::string_view trim_white_space_start(std::string_view utf8);
std::string_view trim_white_space_end(std::string_view utf8);

}  // namespace qo
