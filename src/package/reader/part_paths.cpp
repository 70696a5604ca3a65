/*
 * Turns relationship targets into part names and derives the name of the part that holds another
 * part's relationships. Resolving splits a path at its slashes, pushes ordinary segments on a
 * stack, pops one for each parent segment and joins what remains. resolve_target_path starts from
 * the source part's folder and returns an error when a path climbs above the package root, while
 * normalize_part_path has no source and drops such climbs. resolve_chart_part_path goes through
 * the strict form only for targets that start with "../".
 */
#include "package/reader/part_paths.h"

#include <algorithm>
#include <vector>

#include "package/reader/ascii_case.h"

namespace qo::reader {
namespace {

// Neighbouring slashes yield empty segments, and an empty text yields one empty segment, so
// callers skip empties. The segments are views into `text`, which must outlive them.
std::vector<std::string_view> split_at_slash(std::string_view text) {
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = text.find('/', start);
    if (slash == std::string_view::npos) {
      segments.push_back(text.substr(start));
      return segments;
    }
    segments.push_back(text.substr(start, slash - start));
    start = slash + 1;
  }
}

std::string join_with_slash(const std::vector<std::string>& segments) {
  std::string out;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) out += '/';
    out += segments[i];
  }
  return out;
}

std::string_view strip_leading_slashes(std::string_view text) {
  const std::size_t first = text.find_first_not_of('/');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string with_forward_slashes(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// Either dot may be percent-encoded, in either case, so "%2E." climbs a folder just as ".." does.
bool is_parent_segment(std::string_view segment) {
  if (segment == "..") return true;
  const std::string lower = ascii_lower(segment);
  return lower == ".%2e" || lower == "%2e." || lower == "%2e%2e";
}

// The folder a target is resolved against; a relationships folder stands for its owner's.
std::vector<std::string> base_segments(std::string_view source_part) {
  std::string folder = with_forward_slashes(source_part);
  const std::size_t slash = folder.rfind('/');
  // A name without a slash lies at the package root, whose folder is the empty string.
  folder.resize(slash == std::string::npos ? 0 : slash);
  // For "_rels/.rels" the folder becomes empty, the package root. For
  // "word/_rels/document.xml.rels" the next line cuts the six characters of "/_rels" and leaves
  // "word".
  if (folder == "_rels") folder.clear();
  if (folder.ends_with("/_rels")) folder.resize(folder.size() - 6);
  std::vector<std::string> base;
  for (std::string_view segment : split_at_slash(folder)) {
    if (!segment.empty() && segment != ".") base.emplace_back(segment);
  }
  return base;
}

package::DocxParseError unsafe_target(std::string_view source_part, std::string_view target) {
  return package::invalid_relationship_error(std::string(source_part),
                                             "unsafe internal target path " + std::string(target));
}

}  // namespace

// "word/document.xml" gives "word/_rels/document.xml.rels", and an empty name gives "_rels/.rels",
// the package's root relationships.
std::string relationships_part_path(std::string_view part_name) {
  const std::size_t slash = part_name.rfind('/');
  if (slash == std::string_view::npos) return "_rels/" + std::string(part_name) + ".rels";
  return std::string(part_name.substr(0, slash)) + "/_rels/" +
         std::string(part_name.substr(slash + 1)) + ".rels";
}

std::expected<std::string, package::DocxParseError> resolve_target_path(std::string_view source_part,
                                                                        std::string_view target) {
  // Refuses a NUL byte anywhere and a colon as the second character, as in "C:/a.png". The size
  // test keeps the index in range for shorter targets.
  if (target.find('\0') != std::string_view::npos || (target.size() >= 2 && target[1] == ':')) {
    return std::unexpected(unsafe_target(source_part, target));
  }
  // Kept in a named string because the segments below are views into it.
  const std::string forward = with_forward_slashes(target);
  std::vector<std::string> stack;
  // A target with a leading slash, or a leading backslash now converted, counts from the package
  // root and ignores the source part.
  if (!forward.starts_with('/')) stack = base_segments(source_part);
  for (std::string_view segment : split_at_slash(strip_leading_slashes(forward))) {
    if (segment.empty() || segment == ".") continue;
    if (is_parent_segment(segment)) {
      // From "word/document.xml", "../media/a.png" pops "word" and gives "media/a.png", while
      // "../../a.png" finds the stack empty at its second climb and fails. The test must precede
      // pop_back, which is undefined on an empty vector.
      if (stack.empty()) return std::unexpected(unsafe_target(source_part, forward));
      stack.pop_back();
      continue;
    }
    stack.emplace_back(segment);
  }
  return join_with_slash(stack);
}

// "charts/chart1.xml" gives "word/charts/chart1.xml", "/word/charts/chart1.xml" only loses its
// slash, and "../charts/chart1.xml" gives "charts/chart1.xml". Outside the "../" case, later dot
// segments stay as written.
std::expected<std::string, package::DocxParseError> resolve_chart_part_path(std::string_view target) {
  if (target.empty()) return std::string{};
  const std::string_view rest = strip_leading_slashes(target);
  if (rest.empty()) return std::string("word/");
  if (rest.starts_with("../")) return resolve_target_path("word/document.xml", rest);
  if (rest.starts_with("word/")) return std::string(rest);
  return "word/" + std::string(rest);
}

// Cannot fail: "a/../../b" gives "b", the second climb having nothing to pop. Backslashes and
// percent-encoded dots are ordinary text here.
std::string normalize_part_path(std::string_view path) {
  std::vector<std::string> stack;
  for (std::string_view segment : split_at_slash(strip_leading_slashes(path))) {
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") {
      if (!stack.empty()) stack.pop_back();
      continue;
    }
    stack.emplace_back(segment);
  }
  return join_with_slash(stack);
}

std::string_view leading_ascii_digits(std::string_view text) {
  const auto end = std::find_if(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; });
  return text.substr(0, static_cast<std::size_t>(end - text.begin()));
}

}  // namespace qo::reader
