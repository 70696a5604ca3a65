/*
 * Turns an archive entry name into a relative path with forward slashes and no empty or "."
 * segments, refusing rooted, drive-style and ".." names.
 */
#include "package/reader/zip_entry_path.h"

#include <algorithm>

namespace qo::reader {

std::optional<std::string> normalize_zip_entry_path(std::string_view name) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.starts_with('/') || (path.size() >= 2 && path[1] == ':')) return std::nullopt;

  std::string normalized;
  normalized.reserve(path.size());
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view segment = std::string_view(path).substr(start, slash - start);
    // At the last segment this steps past the size and ends the loop; an empty name yields an
    // empty path.
    start = slash + 1;
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") return std::nullopt;
    if (!normalized.empty()) normalized += '/';
    normalized += segment;
  }
  return normalized;
}

}  // namespace qo::reader
