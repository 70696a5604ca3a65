#pragma once
// Failures of the ZIP package writer, each with its fixed message. The limit checks run before
// anything is compressed; the other kinds come from writing the container itself.
#include <cstdint>
#include <string>
#include <utility>

namespace qo::writer {

struct ZipWriteError {
  enum class Kind {
    EntryCount,     // more entries than the package limit
    UnsafePath,     // an absolute name, a drive letter or a ".." segment
    DuplicatePath,  // a name that normalizes to an earlier entry's path
    InflatedSize,   // more content in all than the package limit
    StartFile,      // an entry could not be started (its name is too long)
    Write,          // an entry's content could not be written
    Finish,         // the central directory could not be written
  };
  Kind kind = Kind::EntryCount;
  std::string name;    // the entry's name as given, for the per-entry kinds
  std::string detail;  // the writer's own text for StartFile, Write and Finish
  std::uint64_t limit = 0;  // EntryCount and InflatedSize

  static ZipWriteError entry_count(std::uint64_t max_entries) {
    return {Kind::EntryCount, {}, {}, max_entries};
  }
  static ZipWriteError unsafe_path(std::string name) { return {Kind::UnsafePath, std::move(name), {}, 0}; }
  static ZipWriteError duplicate_path(std::string name) {
    return {Kind::DuplicatePath, std::move(name), {}, 0};
  }
  static ZipWriteError inflated_size(std::uint64_t max_bytes) {
    return {Kind::InflatedSize, {}, {}, max_bytes};
  }
  static ZipWriteError start_file(std::string name, std::string detail) {
    return {Kind::StartFile, std::move(name), std::move(detail), 0};
  }
  static ZipWriteError write(std::string name, std::string detail) {
    return {Kind::Write, std::move(name), std::move(detail), 0};
  }
  static ZipWriteError finish(std::string detail) { return {Kind::Finish, {}, std::move(detail), 0}; }

  std::string message() const;

  friend bool operator==(const ZipWriteError&, const ZipWriteError&) = default;
};

}  // namespace qo::writer
