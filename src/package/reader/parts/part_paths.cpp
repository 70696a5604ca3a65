/*
 * Works on paths as lists of segments: a path is cut at its slashes, "." and empty pieces are
 * dropped, ".." removes the segment before it, and the rest is joined again. resolve_target_path
 * starts from the source part's folder and refuses to climb above the root, while
 * normalize_part_path starts from nothing and ignores such a climb. Segments are views, not
 * copies, so the text or storage string they point into must live until join_with_slash has built
 * the result.
 */
#include "package/reader/parts/part_paths.h"

#include <algorithm>
#include <vector>

#include "common/ascii.h"

namespace qo::reader {
namespace {

std::string_view strip_leading_slashes(std::string_view text) {
  const std::size_t first = text.find_first_not_of('/');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string with_forward_slashes(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// Room for the segments of nearly every part path without growing.
constexpr std::size_t kUsualDepth = 8;

// A dot may be written as "%2e" in either case, so the spellings are told apart by length: two
// plain dots, four characters with one dot encoded, six with both. Without this, "%2e%2e" would
// count as an ordinary folder name.
bool is_parent_segment(std::string_view segment) {
  if (segment == "..") return true;
  if (segment.size() == 4) {
    return equals_ignoring_ascii_case(segment, ".%2e") ||
           equals_ignoring_ascii_case(segment, "%2e.");
  }
  return segment.size() == 6 && equals_ignoring_ascii_case(segment, "%2e%2e");
}

// The text with every backslash turned into a slash, copied into `storage` only when it has one.
std::string_view forward_slashed(std::string_view text, std::string& storage) {
  // The returned view points into the caller's text or into `storage`, so both must outlive it.
  if (text.find('\\') == std::string_view::npos) return text;
  storage = with_forward_slashes(text);
  return storage;
}

// Calls `visit` with each non-empty segment between slashes other than ".".
template <typename Visit>
bool for_each_segment(std::string_view text, Visit&& visit) {
  std::size_t start = 0;
  // When no further slash is found, `slash` is set to the size, so `start` becomes size + 1 and
  // the loop ends. "a//b" yields "a", an empty piece that is skipped, and "b".
  while (start <= text.size()) {
    std::size_t slash = text.find('/', start);
    if (slash == std::string_view::npos) slash = text.size();
    const std::string_view segment = text.substr(start, slash - start);
    if (!segment.empty() && segment != "." && !visit(segment)) return false;
    start = slash + 1;
  }
  return true;
}

// Appends the segments of the folder a target is resolved against; a relationships folder
// stands for its owner's. They view `source_part` or `storage`.
void append_base_segments(std::string_view source_part, std::string& storage,
                          std::vector<std::string_view>& segments) {
  std::string_view folder = forward_slashed(source_part, storage);
  const std::size_t slash = folder.rfind('/');
  folder = folder.substr(0, slash == std::string_view::npos ? 0 : slash);
  // For "word/_rels/document.xml.rels" the folder "word/_rels" loses the six characters of
  // "/_rels" and "word" is left; for "_rels/.rels" the root is left.
  if (folder == "_rels") folder = {};
  if (folder.ends_with("/_rels")) folder.remove_suffix(6);
  for_each_segment(folder, [&segments](std::string_view segment) {
    segments.push_back(segment);
    return true;
  });
}

std::string join_with_slash(const std::vector<std::string_view>& segments) {
  std::size_t length = segments.empty() ? 0 : segments.size() - 1;
  for (std::string_view segment : segments) length += segment.size();
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) out += '/';
    out += segments[i];
  }
  return out;
}

package::DocxParseError unsafe_target(std::string_view source_part, std::string_view target) {
  return package::invalid_relationship_error(std::string(source_part),
                                             "unsafe internal target path " + std::string(target));
}

}  // namespace

std::string relationships_part_path(std::string_view part_name) {
  const std::size_t slash = part_name.rfind('/');
  // An empty name gives "_rels/.rels", the package's own relationships part.
  if (slash == std::string_view::npos) return "_rels/" + std::string(part_name) + ".rels";
  return std::string(part_name.substr(0, slash)) + "/_rels/" +
         std::string(part_name.substr(slash + 1)) + ".rels";
}

std::expected<std::string, package::DocxParseError> resolve_target_path(std::string_view source_part,
                                                                        std::string_view target) {
  if (target.find('\0') != std::string_view::npos || (target.size() >= 2 && target[1] == ':')) {
    return std::unexpected(unsafe_target(source_part, target));
  }
  std::string target_storage;
  std::string source_storage;
  const std::string_view forward = forward_slashed(target, target_storage);
  std::vector<std::string_view> stack;
  stack.reserve(kUsualDepth);
  // A target with a leading slash or backslash starts at the root, so the source folder is left
  // out.
  if (!forward.starts_with('/')) append_base_segments(source_part, source_storage, stack);
  // From "word/document.xml" the stack begins with "word". The target "../customXml/item1.xml"
  // pops it and gives "customXml/item1.xml", while a second ".." would find the stack empty and
  // fail.
  const auto push_or_pop = [&stack](std::string_view segment) {
    if (!is_parent_segment(segment)) {
      stack.push_back(segment);
    } else if (stack.empty()) {
      return false;
    } else {
      stack.pop_back();
    }
    return true;
  };
  if (!for_each_segment(strip_leading_slashes(forward), push_or_pop)) {
    return std::unexpected(unsafe_target(source_part, forward));
  }
  return join_with_slash(stack);
}

// Only a "../" target is resolved segment by segment: "../charts/chart1.xml" becomes
// "charts/chart1.xml". In the other cases the text after the leading slashes is kept as written,
// so "charts/chart1.xml" becomes "word/charts/chart1.xml".
std::expected<std::string, package::DocxParseError> resolve_chart_part_path(std::string_view target) {
  if (target.empty()) return std::string{};
  const std::string_view rest = strip_leading_slashes(target);
  if (rest.empty()) return std::string("word/");
  if (rest.starts_with("../")) return resolve_target_path("word/document.xml", rest);
  if (rest.starts_with("word/")) return std::string(rest);
  return "word/" + std::string(rest);
}

// Unlike resolve_target_path, this leaves backslashes and percent-encoded dots as they stand;
// "/word/./a/../b.xml" gives "word/b.xml".
std::string normalize_part_path(std::string_view path) {
  std::vector<std::string_view> stack;
  stack.reserve(kUsualDepth);
  for_each_segment(strip_leading_slashes(path), [&stack](std::string_view segment) {
    if (segment != "..") {
      stack.push_back(segment);
    } else if (!stack.empty()) {
      stack.pop_back();
    }
    return true;
  });
  return join_with_slash(stack);
}

std::string_view leading_ascii_digits(std::string_view text) {
  const auto end = std::find_if(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; });
  return text.substr(0, static_cast<std::size_t>(end - text.begin()));
}

}  // namespace qo::reader
