#pragma once
// Stray ampersands in part text are written as "&amp;" before parsing; an ampersand that begins
// a well-formed reference is kept.
#include <cstddef>
#include <string>
#include <string_view>

namespace qo::xml {

// The number of ampersands that do not begin a well-formed reference.
std::size_t count_stray_ampersands(std::string_view input);

// The input with every stray ampersand written as "&amp;".
std::string repair_stray_ampersands(std::string_view input, std::size_t stray_count);

}  // namespace qo::xml
