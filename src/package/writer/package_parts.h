#pragma once
// The parts of the package being saved, while the part writers run: every entry of the opened
// package in archive order, with the bytes that will be written for it, plus the parts the save
// adds. Untouched entries are carried byte for byte and in their place; a put never moves a part.
//
// Writers address the main part as "word/document.xml" and its relationships part as
// "word/_rels/document.xml.rels"; those two names stand for the package's real ones. A name
// that matches no part exactly reaches the first opened entry, else the first added part, whose
// normalized path (as the ZIP writer compares them) is the same, so a writer's fixed name finds
// the part a reader found without regard to case, and the archive never gets two such entries.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "package/reader/parts/package_entry.h"
#include "package/reader/parts/stored_archive.h"
#include "package/writer/save_error.h"

namespace qo::writer {

using PackageEntry = reader::PackageEntry;

// The opened package's own bytes and where each entry's data stands in them, with the archive's
// directory entries. When a save has them, an entry whose bytes it leaves as they were is
// written from its stored data and the directories keep their places.
struct StoredPackage {
  std::span<const std::uint8_t> bytes;
  const reader::StoredArchive* archive = nullptr;  // null: every entry is compressed anew
};

class PackageParts {
 public:
  // Borrows the opened entries and the stored package for its whole life. Stored data that does
  // not describe these entries inside its bytes is not used.
  PackageParts(std::span<const PackageEntry> source, std::string main_part_path,
               std::string main_relationships_path, const StoredPackage& stored = {});

  // The part's current bytes: its replacement, else its opened bytes, or an added part's bytes.
  // Borrowed until the next put.
  std::optional<std::span<const std::uint8_t>> get_part(std::string_view name) const;
  std::optional<std::string_view> get_part_text(std::string_view name) const;

  // Sets a part's bytes: an opened entry gets them as its replacement, an added part has its
  // bytes replaced, any other name is added after everything added so far.
  void put_part(std::string_view name, std::vector<std::uint8_t> bytes);
  void put_part(std::string_view name, std::string_view text);
  // The same for a name the caller no longer needs.
  void put_part_owned(std::string name, std::vector<std::uint8_t> bytes);

  // The bytes the opened package holds under the name; replacements and added parts are not seen.
  std::optional<std::span<const std::uint8_t>> source_part(std::string_view name) const;

  const std::string& main_part_path() const { return main_part_path_; }
  const std::string& main_relationships_path() const { return main_relationships_path_; }

  // Every part name in package order: the opened entries, then the added parts.
  std::vector<std::string_view> part_names() const;

 private:
  friend std::expected<std::vector<std::uint8_t>, SaveError> finish_package(
      PackageParts&& parts);
  friend std::expected<std::vector<std::uint8_t>, SaveError> finish_package_capped(
      PackageParts&& parts, std::uint64_t max_content_bytes);

  std::string_view canonical_name(std::string_view name) const;
  // The position of the part the name reaches: opened entries first, added parts after them.
  std::optional<std::size_t> find(std::string_view name) const;
  std::optional<std::size_t> find_source(std::string_view name) const;
  void put_named(std::string_view name, std::string owned_name, std::vector<std::uint8_t> bytes);

  // The stored data of the opened entry at `index` when it can be carried; none otherwise.
  std::optional<std::span<const std::uint8_t>> stored_data(std::size_t index) const;
  // Whether the holder of the opened entries let go of the content of the one at `index`, so
  // that only its stored data holds it.
  bool content_released(std::size_t index) const;

  std::span<const PackageEntry> source_;
  std::span<const std::uint8_t> package_bytes_;
  const reader::StoredArchive* stored_ = nullptr;  // null, or one entry per source entry
  const reader::StoredArchive* given_archive_ = nullptr;  // as given, whether it is used or not
  std::vector<std::optional<std::vector<std::uint8_t>>> replacements_;  // one slot per opened entry
  std::vector<PackageEntry> added_;
  std::unordered_map<std::string, std::size_t> by_name_;  // exact names
  // Comparable paths: of the opened entries (first in archive order) and of the added parts.
  std::unordered_map<std::string, std::size_t> source_by_path_;
  std::unordered_map<std::string, std::size_t> added_by_path_;
  std::string main_part_path_;
  std::string main_relationships_path_;
};

// The package's final entries as a ZIP archive: each opened entry in archive order with its
// replacement or its opened bytes, then the added parts in order of their first put. An opened
// entry whose bytes stay as they were keeps its stored data when the set has it, and the opened
// directory entries keep their places among the opened entries and their stored data. A ZIP
// writer failure (an added part named like a directory among them) is the container error with
// the writer's message.
std::expected<std::vector<std::uint8_t>, SaveError> finish_package(PackageParts&& parts);
// The same under a smaller content limit, for tests of the boundary.
std::expected<std::vector<std::uint8_t>, SaveError> finish_package_capped(
    PackageParts&& parts, std::uint64_t max_content_bytes);

// The larger of `current` and N for a name "word/media/image{N}.{...}" (compared in its
// normalized form, N one or more ASCII digits that fit in 64 bits); else `current`.
std::uint64_t media_image_number(std::uint64_t current, std::string_view name);

}  // namespace qo::writer
