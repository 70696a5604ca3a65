#include "common/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <expected>
#include <optional>
#include <utility>

namespace qo {
namespace {

// As many links as the kernel follows in one name.
constexpr int kMostLinksFollowed = 40;

std::atomic<std::uint64_t> temporary_counter{0};

// Eight letters and digits that differ between processes and between calls.
std::string temporary_suffix() {
  std::uint64_t mixed = (static_cast<std::uint64_t>(::getpid()) << 32) ^ temporary_counter.fetch_add(1);
  // The SplitMix64 finaliser, so consecutive calls share no visible pattern.
  mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9ULL;
  mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebULL;
  mixed ^= mixed >> 31;
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix(8, '0');
  for (char& c : suffix) {
    c = kDigits[mixed % 36];
    mixed /= 36;
  }
  return suffix;
}

// A folder descriptor, closed when it goes.
class OpenedFolder {
 public:
  explicit OpenedFolder(int fd) : fd_(fd) {}
  OpenedFolder(OpenedFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  OpenedFolder& operator=(OpenedFolder&&) = delete;
  ~OpenedFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Where a target name ends once its links are resolved: the folder, open, and the entry in it
// (no link), with the status of what stands there when something does.
struct ResolvedTarget {
  OpenedFolder folder;
  std::string entry;
  std::optional<struct stat> existing;
};

// A name ending in "/" names a folder, which a file cannot be written as.
int folder_name_error(const std::string& name) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0 && errno != ENOENT) return errno;
  return EISDIR;
}

// Follows the links of `name` to the entry they end at: the kernel resolves the folder part (a
// loop there fails with ELOOP) and the last part is read link by link, a relative target taken
// from the link's folder, so a dangling link ends at the entry it would create. More links than
// the kernel follows (a loop) give ELOOP.
std::expected<ResolvedTarget, FileWrite> resolve_target(std::string name) {
  if (name.empty()) return std::unexpected(FileWrite{ENOENT});
  for (int link = 0; link <= kMostLinksFollowed; ++link) {
    if (name.back() == '/') return std::unexpected(FileWrite{folder_name_error(name)});
    const std::size_t slash = name.rfind('/');
    const std::string folder_name = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    std::string entry = slash == std::string::npos ? name : name.substr(slash + 1);
    OpenedFolder folder(::open(folder_name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return std::unexpected(FileWrite{errno});
    struct stat status {};
    if (::fstatat(folder.get(), entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return std::unexpected(FileWrite{errno});
      return ResolvedTarget{std::move(folder), std::move(entry), std::nullopt};
    }
    if (!S_ISLNK(status.st_mode)) return ResolvedTarget{std::move(folder), std::move(entry), status};
    char target[4096];
    const ssize_t length = ::readlinkat(folder.get(), entry.c_str(), target, sizeof target);
    if (length < 0) return std::unexpected(FileWrite{errno});
    if (static_cast<std::size_t>(length) >= sizeof target) return std::unexpected(FileWrite{ENAMETOOLONG});
    std::string next(target, static_cast<std::size_t>(length));
    if (!next.starts_with('/') && slash != std::string::npos) next = name.substr(0, slash + 1) + next;
    name = std::move(next);
  }
  return std::unexpected(FileWrite{ELOOP});
}

// Only a regular file or nothing may be replaced, and an existing file only when the caller may
// write it, so a read-only file is refused rather than renamed over. The kernel is asked with
// faccessat(W_OK) for the effective ids (AT_EACCESS), as it judges an open for writing: access
// lists, capabilities and read-only mounts count, which mode bits alone would miss; and nothing
// is opened, which file watchers would report as a write.
std::expected<void, FileWrite> check_replaceable(const ResolvedTarget& target) {
  if (!target.existing) return {};
  if (S_ISDIR(target.existing->st_mode)) return std::unexpected(FileWrite{EISDIR});
  if (!S_ISREG(target.existing->st_mode)) return std::unexpected(FileWrite{0, true});
  if (::faccessat(target.folder.get(), target.entry.c_str(), W_OK, AT_EACCESS) != 0) {
    return std::unexpected(FileWrite{errno});
  }
  return {};
}

// A new file in the folder, created exclusively. Its name is ".qo" and eight letters or digits,
// so it fits wherever the target's name fits, however long that is.
int create_temporary(const OpenedFolder& folder, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = ".qo" + temporary_suffix();
    const int fd = ::openat(folder.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Every byte, short writes continued.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Gives a new file the owner, group and permission bits of the file it replaces. Changing the
// owner is allowed to fail for want of privilege (the file then belongs to the caller); the group
// alone is kept where the caller belongs to it. The bits are set last, as changing the owner
// clears the set-user-ID and set-group-ID bits.
int copy_ownership(int fd, const struct stat& existing) {
  if (::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
    if (errno != EPERM) return errno;
    if (::fchown(fd, static_cast<uid_t>(-1), existing.st_gid) != 0 && errno != EPERM) return errno;
  }
  return ::fchmod(fd, existing.st_mode & 07777) == 0 ? 0 : errno;
}

}  // namespace

FileWrite replace_file(const std::string& name, std::string_view bytes, DescriptorSync sync) {
  if (sync == nullptr) sync = ::fsync;
  const auto target = resolve_target(name);
  if (!target) return target.error();
  if (auto checked = check_replaceable(*target); !checked) return checked.error();
  std::string temporary;
  const int fd = create_temporary(target->folder, temporary);
  if (fd < 0) return {errno};
  // A replaced file keeps its owner and permission bits; a new one gets 0666 under the umask.
  int error = target->existing ? copy_ownership(fd, *target->existing) : 0;
  if (error == 0) error = write_all(fd, bytes);
  if (error == 0 && sync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  const int folder = target->folder.get();
  if (error == 0 && ::renameat(folder, temporary.c_str(), folder, target->entry.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlinkat(folder, temporary.c_str(), 0);
    return {error};
  }
  // The rename lasts through a power loss only once the folder's entries are on disk. A file
  // system that cannot sync a folder says EINVAL, and there is nothing more to do.
  if (sync(folder) != 0 && errno != EINVAL) return {errno};
  return {};
}

}  // namespace qo
