#include "package/reader/parts/zip_entry_path.h"

#include <algorithm>

namespace qo::reader {
namespace {

// Whether normalizing would give `name` back unchanged: no backslash, no leading "/" or drive
// letter, and no empty, "." or ".." segment. Nearly every stored name is such a name, and
// checking it copies nothing.
bool is_normal_path(std::string_view name) {
  if (name.empty() || name.front() == '/' || (name.size() >= 2 && name[1] == ':')) return false;
  if (name.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t slash = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = slash + 1;
  }
  return true;
}

}  // namespace

std::optional<std::string> normalize_zip_entry_path(std::string_view name) {
  if (is_normal_path(name)) return std::string(name);
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.starts_with('/') || (path.size() >= 2 && path[1] == ':')) return std::nullopt;

  std::string normalized;
  normalized.reserve(path.size());
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view segment = std::string_view(path).substr(start, slash - start);
    start = slash + 1;
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") return std::nullopt;
    if (!normalized.empty()) normalized += '/';
    normalized += segment;
  }
  return normalized;
}

}  // namespace qo::reader
