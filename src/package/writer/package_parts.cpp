/*
 * Holds the package being saved as a layer over the opened one: the opened entries are borrowed
 * and never changed, replacements sit in slots with the same index, and added parts have their own
 * list. A name is resolved to one position, where numbers below source_.size() mean an opened
 * entry and the rest an added part; reads and puts both go through that lookup. At the end the set
 * is consumed: its layers become one list of entry views, unchanged entries take their stored data
 * along, and the ZIP writer makes the archive.
 */
#include "package/writer/package_parts.h"

#include <algorithm>
#include <utility>

#include "package/writer/zip_writer.h"
#include "package/reader/parts/package_entries.h"
#include "package/zip/zip_format.h"

namespace qo::writer {
namespace {

constexpr std::string_view kMainPartName = "word/document.xml";
constexpr std::string_view kMainRelationshipsName = "word/_rels/document.xml.rels";
// Compared with a normalized path, so it must itself be written in normalized form.
constexpr std::string_view kMediaImagePrefix = "word/media/image";

// Both helpers only reinterpret the bytes and copy nothing, so the result lives no longer than its
// argument.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string_view text_of(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Puts each opened directory entry back before the opened entry that followed it, with its data
// as the archive held it. The open refused unsafe and repeated names; a directory that an added
// part collides with makes the ZIP writer refuse the save rather than lose either.
void insert_directories(std::vector<ZipEntryView>& entries, std::span<const std::uint8_t> package_bytes,
                        const std::vector<reader::ArchiveDirectory>& directories) {
  if (directories.empty()) return;
  std::vector<ZipEntryView> merged;
  merged.reserve(entries.size() + directories.size());
  // A merge in one pass: a directory's position is the number of entries that stand before it, and
  // `next` never goes back, so the directories must come in rising position. With entries A, B, C
  // and directories at 0 and 2 the result is directory, A, B, directory, C. Added parts stand at
  // the end of `entries` and so stay behind the opened ones.
  std::size_t next = 0;
  for (const reader::ArchiveDirectory& directory : directories) {
    while (next < directory.position && next < entries.size()) merged.push_back(entries[next++]);
    const reader::StoredEntry& stored = directory.stored;
    merged.push_back({directory.name, {},
                      CarriedEntryData{package_bytes.subspan(stored.offset, stored.compressed_size),
                                       stored.crc32, stored.method, stored.released_size.value_or(0)}});
  }
  while (next < entries.size()) merged.push_back(entries[next++]);
  entries = std::move(merged);
}

}  // namespace

PackageParts::PackageParts(std::span<const PackageEntry> source, std::string main_part_path,
                           std::string main_relationships_path, const StoredPackage& stored)
    : source_(source),
      replacements_(source.size()),
      main_part_path_(std::move(main_part_path)),
      main_relationships_path_(std::move(main_relationships_path)) {
  by_name_.reserve(source.size());
  source_by_path_.reserve(source.size());
  // The two maps treat a repeated key differently: insert_or_assign keeps the last index for an
  // exact name, emplace the first for a path. A name without a comparable path can be reached by
  // its exact spelling only.
  for (std::size_t i = 0; i < source.size(); ++i) {
    by_name_.insert_or_assign(source[i].name, i);
    if (auto path = comparable_entry_path(source[i].name)) source_by_path_.emplace(std::move(*path), i);
  }
  // Set before the check below, because content_released must know about released content even
  // when the stored data is turned down. Otherwise finishing would write such an entry from bytes
  // that are no longer held.
  given_archive_ = stored.archive;
  if (stored.archive == nullptr || !reader::describes_entries(*stored.archive, source.size(), stored.bytes)) {
    return;
  }
  package_bytes_ = stored.bytes;
  stored_ = stored.archive;
}

// `index` must be below source_.size(). An empty result means the entry has to be written from its
// bytes.
std::optional<std::span<const std::uint8_t>> PackageParts::stored_data(std::size_t index) const {
  if (stored_ == nullptr) return std::nullopt;
  const reader::StoredEntry& entry = stored_->entries[index];
  if (!reader::carries_data(entry)) return std::nullopt;
  return package_bytes_.subspan(entry.offset, entry.compressed_size);
}

// The index is tested against the archive's own count because given_archive_ may have failed the
// constructor's check and hold fewer entries than the source.
bool PackageParts::content_released(std::size_t index) const {
  return given_archive_ != nullptr && index < given_archive_->entries.size() &&
         given_archive_->entries[index].released_size.has_value();
}

// The comparison is exact: a fixed name in another case is not translated here and can match only
// by its normalized path.
std::string_view PackageParts::canonical_name(std::string_view name) const {
  if (name == kMainPartName) return main_part_path_;
  if (name == kMainRelationshipsName) return main_relationships_path_;
  return name;
}

// The exact name is tried before the normalized path, so a precise name is never diverted to a
// similar one. by_name_ already holds combined positions, while added_by_path_ holds plain indexes
// into added_, so only that branch adds the source count: with 5 opened entries, added part 1 is
// position 6.
std::optional<std::size_t> PackageParts::find(std::string_view name) const {
  const std::string_view canonical = canonical_name(name);
  if (const auto exact = by_name_.find(std::string(canonical)); exact != by_name_.end()) {
    return exact->second;
  }
  const auto path = comparable_entry_path(canonical);
  if (!path) return std::nullopt;
  if (const auto opened = source_by_path_.find(*path); opened != source_by_path_.end()) {
    return opened->second;
  }
  if (const auto added = added_by_path_.find(*path); added != added_by_path_.end()) {
    return source_.size() + added->second;
  }
  return std::nullopt;
}

std::optional<std::size_t> PackageParts::find_source(std::string_view name) const {
  const std::string_view canonical = canonical_name(name);
  // by_name_ also knows the added parts, so a position past the opened entries must be turned away
  // here.
  if (const auto exact = by_name_.find(std::string(canonical));
      exact != by_name_.end() && exact->second < source_.size()) {
    return exact->second;
  }
  const auto path = comparable_entry_path(canonical);
  if (!path) return std::nullopt;
  const auto opened = source_by_path_.find(*path);
  if (opened == source_by_path_.end()) return std::nullopt;
  return opened->second;
}

std::optional<std::span<const std::uint8_t>> PackageParts::get_part(std::string_view name) const {
  const auto position = find(name);
  if (!position) return std::nullopt;
  if (*position < source_.size()) {
    // A replacement counts once it is set, even with no bytes in it: a part can be emptied on
    // purpose without its opened bytes showing through.
    const auto& replacement = replacements_[*position];
    return replacement ? std::span<const std::uint8_t>(*replacement)
                       : std::span<const std::uint8_t>(source_[*position].bytes);
  }
  return std::span<const std::uint8_t>(added_[*position - source_.size()].bytes);
}

std::optional<std::string_view> PackageParts::get_part_text(std::string_view name) const {
  const auto bytes = get_part(name);
  if (!bytes) return std::nullopt;
  return text_of(*bytes);
}

std::optional<std::span<const std::uint8_t>> PackageParts::source_part(std::string_view name) const {
  const auto position = find_source(name);
  if (!position) return std::nullopt;
  return std::span<const std::uint8_t>(source_[*position].bytes);
}

void PackageParts::put_part(std::string_view name, std::vector<std::uint8_t> bytes) {
  put_named(name, {}, std::move(bytes));
}

void PackageParts::put_part(std::string_view name, std::string_view text) {
  // The text is copied before anything in the set changes, so it may be a view from get_part_text,
  // even of the same part.
  const auto bytes = bytes_of(text);
  put_named(name, {}, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void PackageParts::put_part_owned(std::string name, std::vector<std::uint8_t> bytes) {
  // The copy keeps the lookup name alive while `name` is moved into the other argument; a view of
  // `name` itself could end up reading a moved-from string.
  const std::string borrowed = name;
  put_named(borrowed, std::move(name), std::move(bytes));
}

void PackageParts::put_named(std::string_view name, std::string owned_name,
                             std::vector<std::uint8_t> bytes) {
  if (const auto position = find(name)) {
    if (*position < source_.size()) {
      replacements_[*position] = std::move(bytes);
    } else {
      added_[*position - source_.size()].bytes = ByteBuffer(bytes.begin(), bytes.end());
    }
    return;
  }
  const std::string_view canonical = canonical_name(name);
  // A part put under a fixed name is stored under the package's real one, even if the caller
  // handed over a string of its own. Without this the archive would get an entry that the main
  // part path does not name.
  if (owned_name.empty() || canonical != name) owned_name = std::string(canonical);
  // The index is taken before the append, and both maps are filled before owned_name is moved into
  // the new entry.
  const std::size_t added_index = added_.size();
  by_name_.insert_or_assign(owned_name, source_.size() + added_index);
  if (auto path = comparable_entry_path(owned_name)) added_by_path_.emplace(std::move(*path), added_index);
  added_.push_back({std::move(owned_name), ByteBuffer(bytes.begin(), bytes.end())});
}

// The views borrow the entries' own strings. A put that adds a part can move the added ones, so
// take the list again afterwards.
std::vector<std::string_view> PackageParts::part_names() const {
  std::vector<std::string_view> names;
  names.reserve(source_.size() + added_.size());
  for (const auto& entry : source_) names.push_back(entry.name);
  for (const auto& entry : added_) names.push_back(entry.name);
  return names;
}

std::expected<std::vector<std::uint8_t>, SaveError> finish_package(PackageParts&& parts) {
  return finish_package_capped(std::move(parts), zip::MAX_INFLATED_BYTES);
}

std::expected<std::vector<std::uint8_t>, SaveError> finish_package_capped(
    PackageParts&& parts, std::uint64_t max_content_bytes) {
  // The entry views below point into this local, which therefore has to live until the ZIP writer
  // has returned.
  const PackageParts consumed = std::move(parts);
  std::vector<ZipEntryView> entries;
  entries.reserve(consumed.source_.size() + consumed.added_.size());
  for (std::size_t i = 0; i < consumed.source_.size(); ++i) {
    const PackageEntry& source = consumed.source_[i];
    const auto& replacement = consumed.replacements_[i];
    // An entry whose content was let go is unchanged only without a replacement: its stored
    // data is all there is of it to compare with.
    const bool released = consumed.content_released(i);
    // A replacement equal to the opened bytes counts as no change, so a part rewritten to the same
    // content still keeps its stored data.
    const bool unchanged = !replacement || (!released && std::ranges::equal(*replacement, source.bytes));
    ZipEntryView view{source.name, unchanged ? std::span<const std::uint8_t>(source.bytes)
                                             : std::span<const std::uint8_t>(*replacement)};
    // An unchanged entry has three outcomes: stored data is carried; without it, held bytes are
    // compressed anew; with neither, the save fails rather than write an empty part. A released
    // entry's bytes no longer tell its size, so the recorded size comes first.
    if (unchanged) {
      if (const auto data = consumed.stored_data(i)) {
        const reader::StoredEntry& stored = consumed.stored_->entries[i];
        view.carried = CarriedEntryData{*data, stored.crc32, stored.method,
                                        stored.released_size.value_or(source.bytes.size())};
      } else if (released) {
        return std::unexpected(package::container_error("the content of " + source.name + " is not held"));
      }
    }
    entries.push_back(view);
  }
  for (const auto& entry : consumed.added_) entries.push_back({entry.name, entry.bytes});
  // Runs after the added parts are appended; they come after every opened entry, so the directory
  // positions still fit.
  if (consumed.stored_ != nullptr) {
    insert_directories(entries, consumed.package_bytes_, consumed.stored_->directories);
  }
  auto archive = write_zip_package_capped(entries, max_content_bytes);
  if (!archive) return std::unexpected(package::container_error(archive.error().message()));
  return std::move(*archive);
}

// Meant to be fed one name after another, carrying the result along: from 7,
// "word/media/image12.png" gives 12, and from 20 it leaves 20. "image.png", "image12" and
// "image12a.png" in that folder change nothing.
std::uint64_t media_image_number(std::uint64_t current, std::string_view name) {
  const auto path = comparable_entry_path(name);
  if (!path || !path->starts_with(kMediaImagePrefix)) return current;
  const std::string_view rest = std::string_view(*path).substr(kMediaImagePrefix.size());
  std::uint64_t number = 0;
  std::size_t digits = 0;
  for (; digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9'; ++digits) {
    const std::uint64_t digit = static_cast<std::uint64_t>(rest[digits] - '0');
    // Tested before multiplying, since unsigned overflow would wrap to a small number unnoticed.
    // 18446744073709551615 still passes; with a last digit of 6 the limit drops to
    // 1844674407370955160, below the number read so far, and the name is ignored.
    if (number > (UINT64_MAX - digit) / 10) return current;
    number = number * 10 + digit;
  }
  // The end test must come before rest[digits] is read, or a name that ends in its digits would be
  // read past its end.
  if (digits == 0 || digits == rest.size() || rest[digits] != '.') return current;
  return number > current ? number : current;
}

}  // namespace qo::writer
