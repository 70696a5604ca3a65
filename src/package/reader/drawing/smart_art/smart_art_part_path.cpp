/*
 * Turns a relationship target into a package path, refusing targets that start with a URI scheme.
 */
#include "package/reader/drawing/smart_art/smart_art_part_path.h"

#include <algorithm>

#include "common/ascii.h"
#include "package/reader/parts/part_paths.h"

namespace qo::reader {
namespace {

bool is_scheme_character(char c) {
  return is_ascii_alphanumeric(c) || c == '+' || c == '-' || c == '.';
}

bool has_uri_scheme(std::string_view target) {
  const std::size_t colon = target.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  // "diagrams/a:b.xml" is no URI: the slash before the colon is not a scheme character.
  const std::string_view scheme = target.substr(0, colon);
  return is_ascii_letter(scheme.front()) &&
         std::all_of(scheme.begin(), scheme.end(), is_scheme_character);
}

}  // namespace

std::optional<std::string> resolve_smart_art_part_path(std::string_view target) {
  if (has_uri_scheme(target)) return std::nullopt;
  // Normalising first lets the prefix test see the final form; "diagrams/data1.xml" then becomes
  // "word/diagrams/data1.xml".
  std::string path = normalize_part_path(target);
  if (path.starts_with("word/")) return path;
  return normalize_part_path("word/" + path);
}

}  // namespace qo::reader
