#pragma once
// Texts counted and cut by characters (Unicode scalar values), as the builder's limits count them.
#include <cstddef>
#include <string_view>

namespace qo::display_builder {

std::string_view firstCharacters(std::string_view utf8, std::size_t limit);
std::size_t characterCount(std::string_view utf8);

}  // namespace qo::display_builder
