/*
 * Steps through UTF-8 text one code point at a time, so cuts fall between decoded characters and
 * counts are of code points, not bytes.
 */
#include "layout/display_list/builder/characters.h"

#include "common/utf8.h"

namespace qo::display_builder {

// Returns a view into the caller's text, the whole of it when it has no more than `limit`
// characters.
std::string_view firstCharacters(std::string_view utf8, std::size_t limit) {
  std::size_t offset = 0;
  for (std::size_t n = 0; n < limit && offset < utf8.size(); ++n) next_utf8_code_point(utf8, offset);
  return utf8.substr(0, offset);
}

std::size_t characterCount(std::string_view utf8) {
  std::size_t offset = 0;
  std::size_t n = 0;
  for (; offset < utf8.size(); ++n) next_utf8_code_point(utf8, offset);
  return n;
}

}  // namespace qo::display_builder
