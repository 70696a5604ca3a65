#pragma once
// Ties the content the editing model keeps only as XML (raw blocks, comment bodies) and the
// package's own content controls back to the package parts.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/json/value.h"
#include "edit/seed/seeder.h"
#include "edit/source/source_view.h"
#include "package/reader/content/container_paths.h"
#include "package/reader/parts/package_entry.h"
#include "xml/xml_node.h"

namespace qo::source {

using StoryPaths = std::unordered_map<std::string, seed::SourcePath>;

// Completes the record from the package's story parts; takes over the seeding's raw blocks and
// those of the comments. `story_paths` (the seeding's) places the seeded tables, whose controls
// around rows and cells are found from them. Never fails: what cannot be read or located
// becomes a missing anchor or a count.
void read_source_stories(SourceRecord& record, std::span<const reader::PackageEntry* const> entries,
                         std::vector<seed::SeededRawBlock> comment_raw_blocks, const ControlPropertyCounts& counts,
                         const StoryPaths& story_paths = {});
void read_source_stories(SourceRecord& record, const std::vector<reader::PackageEntry>& entries,
                         std::vector<seed::SeededRawBlock> comment_raw_blocks, const ControlPropertyCounts& counts,
                         const StoryPaths& story_paths = {});

// Lookups below the container elements of one part, each container indexed on first use.
class ContainerIndexes {
 public:
  struct Found {
    std::uint32_t ordinal = 0;
    const xml::XmlElement* element = nullptr;
  };
  // The first element child whose local name is `name` and, when `id` is given, whose trimmed
  // `w:id` equals it.
  std::optional<Found> find_named_child(const xml::XmlElement& container, std::string_view name,
                                        std::optional<std::string_view> id);
  enum class ListKind : std::uint8_t { Blocks, Rows, Cells };
  // The container's blocks as the body reader walks them, or its rows or cells through wrappers.
  const std::vector<reader::LocatedElement>& located(const xml::XmlElement& container, ListKind kind);

 private:
  std::unordered_map<const xml::XmlElement*, std::unordered_map<std::string, Found>> children_;
  std::unordered_map<const xml::XmlElement*, std::vector<reader::LocatedElement>> lists_[3];
};

struct LocatedBlock {
  const xml::XmlElement* element = nullptr;
  std::vector<std::uint32_t> path;  // element ordinals from the root
};

// Follows a raw block's steps from the root of its part; none when a step finds nothing.
std::optional<LocatedBlock> locate_block_path(const seed::SourcePath& steps, const xml::XmlElement& root,
                                              ContainerIndexes& indexes);

// True when the value holds, at any depth, an object whose "type" is "blockSdt" or "inlineSdt".
bool contains_content_control(const json::Value& value);

}  // namespace qo::source
