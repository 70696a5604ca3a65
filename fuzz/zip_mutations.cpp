#include "zip_mutations.h"

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "package/zip/zip_format.h"

namespace qo::fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kEndSignature = zip::kEndRecordSignature;
constexpr std::uint32_t kCentralSignature = zip::kCentralHeaderSignature;
constexpr std::size_t kEndSize = zip::kEndRecordSize;
constexpr std::size_t kCentralSize = zip::kCentralHeaderSize;
constexpr std::size_t kMaxField16 = 0xFFFF;
// Fields of the end record and of a central header, by their offsets.
constexpr std::size_t kDiskCountAt = 8;
constexpr std::size_t kTotalCountAt = 10;
constexpr std::size_t kDirectorySizeAt = zip::kEndRecordDirectorySizeOffset;
constexpr std::size_t kDirectoryOffsetAt = 16;
constexpr std::size_t kCommentSizeAt = zip::kEndRecordCommentSizeOffset;
constexpr std::size_t kNameSizeAt = 28;
constexpr std::size_t kExtraSizeAt = 30;
constexpr std::size_t kEntryCommentSizeAt = 32;

std::uint32_t get(const Bytes& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width; i-- > 0;) value = value << 8 | bytes[at + i];
  return value;
}

void put(Bytes& bytes, std::size_t at, int width, std::uint64_t value) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The last end record and the central records that its directory holds whole.
struct Layout {
  std::size_t end = 0;
  std::size_t directory = 0;
  std::size_t directory_size = 0;
  std::vector<std::size_t> records;
};

std::optional<Layout> layout_of(const Bytes& bytes) {
  if (bytes.size() < kEndSize) return std::nullopt;
  const std::size_t last = bytes.size() - kEndSize;
  const std::size_t first = last > kMaxField16 ? last - kMaxField16 : 0;
  std::optional<std::size_t> end_at;
  for (std::size_t at = last + 1; at-- > first && !end_at;) {
    if (get(bytes, at, 4) == kEndSignature) end_at = at;
  }
  if (!end_at) return std::nullopt;
  const std::size_t at = *end_at;
  Layout layout{at, get(bytes, at + kDirectoryOffsetAt, 4), get(bytes, at + kDirectorySizeAt, 4), {}};
  if (layout.directory > at || at - layout.directory < layout.directory_size) return std::nullopt;
  const std::size_t directory_end = layout.directory + layout.directory_size;
  std::size_t record = layout.directory;
  while (record + kCentralSize <= directory_end && get(bytes, record, 4) == kCentralSignature) {
    const std::size_t next = record + kCentralSize + get(bytes, record + kNameSizeAt, 2) +
                             get(bytes, record + kExtraSizeAt, 2) + get(bytes, record + kEntryCommentSizeAt, 2);
    if (next > directory_end) break;
    layout.records.push_back(record);
    record = next;
  }
  return layout;
}

std::string name_of(const Bytes& bytes, std::size_t record) {
  const auto start = bytes.begin() + static_cast<std::ptrdiff_t>(record + kCentralSize);
  return {start, start + get(bytes, record + kNameSizeAt, 2)};
}

// Both counts set anywhere from none to one past the records the directory holds.
bool recount(Bytes& bytes, const Layout& layout, std::mt19937& random) {
  const std::size_t count = random() % (layout.records.size() + 2);
  put(bytes, layout.end + kDiskCountAt, 2, count);
  put(bytes, layout.end + kTotalCountAt, 2, count);
  return true;
}

// A comment that stops short of the end or runs past it, or bytes after the whole record.
bool change_comment(Bytes& bytes, const Layout& layout, std::mt19937& random) {
  const std::size_t comment = bytes.size() - layout.end - kEndSize;
  switch (random() % 3) {
    case 0:
      put(bytes, layout.end + kCommentSizeAt, 2, std::min(kMaxField16, comment + 1 + random() % 4));
      return true;
    case 1:
      put(bytes, layout.end + kCommentSizeAt, 2, comment == 0 ? 0 : random() % comment);
      return true;
    default:
      bytes.insert(bytes.end(), {'t', 'a', 'i', 'l'});
      return true;
  }
}

// Puts a stale directory of all but the last record before the real one, with an end record
// whose comment runs over the real directory to the end of the file, as an appending writer
// leaves it.
bool insert_stale_end_record(Bytes& bytes, const Layout& layout) {
  if (layout.records.empty() || bytes.size() - layout.directory > kMaxField16) return false;
  const std::size_t stale_size = layout.records.back() - layout.directory;
  Bytes stale(bytes.begin() + static_cast<std::ptrdiff_t>(layout.directory),
              bytes.begin() + static_cast<std::ptrdiff_t>(layout.records.back()));
  const std::size_t stale_end = stale.size();
  stale.resize(stale_end + kEndSize);
  put(stale, stale_end, 4, kEndSignature);
  put(stale, stale_end + kDiskCountAt, 2, layout.records.size() - 1);
  put(stale, stale_end + kTotalCountAt, 2, layout.records.size() - 1);
  put(stale, stale_end + kDirectorySizeAt, 4, stale_size);
  put(stale, stale_end + kDirectoryOffsetAt, 4, layout.directory);
  put(stale, stale_end + kCommentSizeAt, 2, bytes.size() - layout.directory);
  put(bytes, layout.end + kDirectoryOffsetAt, 4, layout.directory + stale.size());
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(layout.directory), stale.begin(), stale.end());
  return true;
}

// Renames one central record to a directory name: its own or another's name plus a slash or a
// backslash, or a name that climbs out, is absolute or repeats a common folder. The end record
// keeps the directory's new size.
bool rename_as_directory(Bytes& bytes, const Layout& layout, std::mt19937& random) {
  if (layout.records.empty()) return false;
  const std::size_t record = layout.records[random() % layout.records.size()];
  const std::string own = name_of(bytes, record);
  const std::string other = name_of(bytes, layout.records[random() % layout.records.size()]);
  const std::string names[] = {own + "/", own + "\\", other + "/", "../x/", "/abs/", "word/", "Word\\"};
  const std::string& name = names[random() % std::size(names)];
  if (name.size() > kMaxField16) return false;
  const std::size_t old_size = own.size();
  const auto name_at = bytes.begin() + static_cast<std::ptrdiff_t>(record + kCentralSize);
  bytes.erase(name_at, name_at + static_cast<std::ptrdiff_t>(old_size));
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(record + kCentralSize), name.begin(), name.end());
  put(bytes, record + kNameSizeAt, 2, name.size());
  put(bytes, layout.end + name.size() - old_size + kDirectorySizeAt, 4,
      layout.directory_size + name.size() - old_size);
  return true;
}

}  // namespace

std::size_t mutate_zip_structure(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                 unsigned seed) {
  Bytes bytes(data, data + size);
  const std::optional<Layout> layout = layout_of(bytes);
  if (!layout) return 0;
  std::mt19937 random(seed);
  bool done = false;
  switch (random() % 4) {
    case 0: done = recount(bytes, *layout, random); break;
    case 1: done = change_comment(bytes, *layout, random); break;
    case 2: done = insert_stale_end_record(bytes, *layout); break;
    default: done = rename_as_directory(bytes, *layout, random); break;
  }
  if (!done || bytes.size() > max_size) return 0;
  std::copy(bytes.begin(), bytes.end(), data);
  return bytes.size();
}

}  // namespace qo::fuzz
