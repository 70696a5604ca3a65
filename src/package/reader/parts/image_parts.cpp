/*
 * Builds image records from the package's media entries and finds the one a picture's relationship
 * points at. collect_image_parts makes a record for each entry under "word/media/" and files it in
 * an ImagePartTable, which pairs an ordered map with a case-folded index of positions in that map.
 * resolve_image_relationship goes from id to target to a few candidate keys and takes the first
 * that matches. An unmatched target still yields a file name and a content type.
 */
#include "package/reader/parts/image_parts.h"

#include <array>
#include <memory>
#include <utility>

#include "common/ascii.h"

namespace qo::reader {
namespace {

// Extensions must be lower case here, because image_content_type lowers the name's extension
// before comparing.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kContentTypes = {{
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"bmp", "image/bmp"},
    {"tif", "image/tiff"},
    {"tiff", "image/tiff"},
    {"webp", "image/webp"},
    {"svg", "image/svg+xml"},
    {"emf", "image/x-emf"},
    {"wmf", "image/x-wmf"},
}};

// Without a separator the whole text comes back, so image_content_type treats a name with no dot
// as an extension: "png" gives "image/png".
std::string_view after_last(std::string_view text, char separator) {
  const std::size_t at = text.rfind(separator);
  return at == std::string_view::npos ? text : text.substr(at + 1);
}

// The record shares the entry's bytes: an inflated entry's own buffer is shared, not copied.
model::SharedMediaEntry image_part_of(PackageEntry& entry) {
  model::MediaEntry part;
  part.path = entry.name;
  part.filename = std::string(after_last(entry.name, '/'));
  part.mime_type = std::string(image_content_type(entry.name));
  // Order matters: the data URL needs the content type set above, and the Base64 form is taken
  // from the finished data URL.
  part.data_url = model::ImageData::data_url_of(part.mime_type, entry.bytes.share());
  part.base64 = part.data_url.base64();
  return std::make_shared<const model::MediaEntry>(std::move(part));
}

std::string with_word_prefix(std::string_view path) {
  if (path.starts_with("word/")) return std::string(path);
  return "word/" + std::string(path);
}

}  // namespace

void ImagePartTable::insert(std::string key, model::SharedMediaEntry part) {
  // A key seen before keeps its position, so only a new key can be a new first match.
  folded_keys_.add(key, parts_.size());
  // Must follow the index update, which reads `key` before it is moved and needs the map's size
  // from before this insertion.
  parts_.insert(std::move(key), std::move(part));
}

// The pointer refers to the table's own entry, so use it before the table changes or goes away;
// copy the shared pointer to keep the record.
const model::SharedMediaEntry* ImagePartTable::find_ignoring_case(std::string_view key) const {
  const auto position = folded_keys_.find(key);
  return position ? &parts_.entries()[*position].second : nullptr;
}

std::optional<model::ImageData> ResolvedImage::src() const {
  if (!image) return std::nullopt;
  return image->data_url.empty() ? image->base64 : image->data_url;
}

ImagePartTable collect_image_parts(std::span<PackageEntry> entries) {
  ImagePartTable table;
  for (PackageEntry& entry : entries) {
    if (!starts_with_ignoring_ascii_case(entry.name, "word/media/")) continue;
    model::SharedMediaEntry part = image_part_of(entry);
    table.insert(entry.name, part);
    // The folder test above ignores case but this one does not: "word/media/a.png" is also filed
    // as "media/a.png", while "Word/media/a.png" gets its full name only.
    if (entry.name.starts_with("word/")) table.insert(entry.name.substr(5), std::move(part));
  }
  return table;
}

std::string_view image_content_type(std::string_view name) {
  const std::string extension = ascii_lower(after_last(name, '.'));
  for (const auto& [known, content_type] : kContentTypes) {
    if (extension == known) return content_type;
  }
  return "application/octet-stream";
}

std::optional<ResolvedImage> resolve_image_relationship(std::string_view relationship_id,
                                                        const RelationshipMap* relationships,
                                                        const ImagePartTable& images) {
  if (relationship_id.empty() || relationships == nullptr) return std::nullopt;
  const model::Relationship* relationship = relationships->find(relationship_id);
  if (relationship == nullptr || relationship->target.empty()) return std::nullopt;

  const std::string_view target = relationship->target;
  // find_first_not_of returns npos when the target is all slashes; capping it at the size gives an
  // empty view where substr would otherwise throw.
  const std::string_view stripped = target.substr(std::min(target.find_first_not_of('/'), target.size()));
  // Tried in order. "media/a.png" tries "word/media/a.png", then itself. The third differs from
  // the first only when the target already starts with "word/", giving "word/word/media/a.png" for
  // a folder of that name inside "word".
  const std::array<std::string, 3> candidates = {with_word_prefix(stripped), std::string(stripped),
                                                 "word/" + std::string(stripped)};
  ResolvedImage resolved;
  resolved.filename = std::string(after_last(target, '/'));
  for (const std::string& candidate : candidates) {
    if (const model::SharedMediaEntry* found = images.find_ignoring_case(candidate)) {
      resolved.image = *found;
      resolved.mime_type = resolved.image->mime_type;
      return resolved;
    }
  }
  // No match is still a result, not nullopt: `image` stays null, so src() gives none, and the type
  // comes from the target's extension.
  resolved.mime_type = std::string(image_content_type(target));
  return resolved;
}

}  // namespace qo::reader
