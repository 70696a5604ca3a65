#pragma once
// The media parts of a package as self-contained image records (content type, Base64, data URL,
// which share the part's bytes), and the lookup of a picture's relationship in them.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/media_entry.h"
#include "package/reader/parts/case_folded_index.h"
#include "package/reader/parts/ordered_map.h"
#include "package/reader/parts/package_entry.h"
#include "package/reader/parts/relationship_map.h"

namespace qo::reader {

// Every media part under its stored name and, for names starting with "word/", again without
// that prefix; both keys share one immutable record.
class ImagePartTable {
 public:
  void insert(std::string key, model::SharedMediaEntry part);
  // The first key in insertion order equal to `key` ignoring ASCII case.
  const model::SharedMediaEntry* find_ignoring_case(std::string_view key) const;

  const std::vector<OrderedMap<model::SharedMediaEntry>::Entry>& entries() const {
    return parts_.entries();
  }
  std::vector<OrderedMap<model::SharedMediaEntry>::Entry> take_entries() && {
    return std::move(parts_).take_entries();
  }

 private:
  OrderedMap<model::SharedMediaEntry> parts_;
  CaseFoldedIndex folded_keys_;
};

// A picture's relationship resolved against the image table. The found record is shared, not
// copied.
struct ResolvedImage {
  model::SharedMediaEntry image;  // null when no media part matched
  std::string mime_type;
  std::optional<std::string> filename;

  // The image's data URL, its Base64 text when the URL is empty, none when not found: a picture's
  // src, which shares the image's bytes.
  std::optional<model::ImageData> src() const;
};

// The entries' own buffers of media parts become shared with the image records.
ImagePartTable collect_image_parts(std::span<PackageEntry> entries);

// The content type for the extension after the last "." (ASCII case ignored).
std::string_view image_content_type(std::string_view name);

// None for an empty id, no map, an unknown id or an empty target; the relationship's type and
// target mode are not looked at.
std::optional<ResolvedImage> resolve_image_relationship(std::string_view relationship_id,
                                                        const RelationshipMap* relationships,
                                                        const ImagePartTable& images);

}  // namespace qo::reader
