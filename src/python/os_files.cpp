#include "python/os_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <expected>

#include "python/argument_binder.h"
#include "python/interpreter_lock.h"

namespace qo::python {
namespace {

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

// A new file beside `name`, created exclusively. Its name is ".qo" and eight letters or digits,
// so it fits wherever the target's name fits, however long that is.
int create_temporary(const std::string& name, std::string& temporary) {
  const std::size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder + ".qo" + temporary_suffix();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

// Looks at what the descriptor is before reading; true when it may be read.
bool check_file(int fd, std::uint64_t max_bytes, FileRead& read) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    read.os_error = errno;
    return false;
  }
  if (S_ISDIR(status.st_mode)) {
    read.os_error = EISDIR;
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    read.refusal = FileRead::Refusal::NotRegular;
    return false;
  }
  read.size = static_cast<std::uint64_t>(status.st_size);
  if (read.size > max_bytes) {
    read.refusal = FileRead::Refusal::TooLarge;
    return false;
  }
  return true;
}

// Reads at most one byte past `max_bytes`, so a file that grows meanwhile is not read whole.
void read_bounded(int fd, std::uint64_t max_bytes, FileRead& read) {
  const std::uint64_t most = max_bytes + 1;
  read.bytes.reserve(static_cast<std::size_t>(read.size));
  std::uint8_t buffer[1 << 16];
  while (read.bytes.size() < most) {
    const std::uint64_t wanted = std::min<std::uint64_t>(sizeof buffer, most - read.bytes.size());
    const ssize_t n = ::read(fd, buffer, static_cast<std::size_t>(wanted));
    if (n == 0) return;
    if (n < 0) {
      if (errno == EINTR) continue;
      read.os_error = errno;
      return;
    }
    read.bytes.insert(read.bytes.end(), buffer, buffer + n);
  }
  struct stat status {};
  const std::uint64_t seen = ::fstat(fd, &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
  read.size = std::max<std::uint64_t>(seen, read.bytes.size());
  read.refusal = FileRead::Refusal::TooLarge;
  read.bytes = {};
}

}  // namespace

std::optional<std::string> file_system_name(const char* function, const char* argument, PyObject* value,
                                            PyRef& path) {
  path = PyRef(PyOS_FSPath(value));
  if (!path || !PyUnicode_Check(path.get())) {
    PyErr_Clear();
    argument_type_error(function, argument, "str or os.PathLike returning str", value);
    return std::nullopt;
  }
  // Surrogate-escaped names encode back to the bytes the file system holds.
  PyRef encoded(PyUnicode_EncodeFSDefault(path.get()));
  if (!encoded) return std::nullopt;
  std::string name(PyBytes_AsString(encoded.get()), static_cast<std::size_t>(PyBytes_Size(encoded.get())));
  if (name.find('\0') != std::string::npos) {
    raise_os_error(Py_None, "embedded null byte", path.get());
    return std::nullopt;
  }
  return name;
}

PyObject* raise_os_error(PyObject* code, const char* message, PyObject* path) {
  PyRef text(PyUnicode_FromString(message));
  if (!text) return nullptr;
  PyRef error(PyObject_CallFunctionObjArgs(PyExc_OSError, code, text.get(), path, nullptr));
  if (!error) return nullptr;
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.get())), error.get());
  return nullptr;
}

PyObject* raise_os_error(int error, PyObject* path) {
  PyRef code(PyLong_FromLong(error));
  if (!code) return nullptr;
  return raise_os_error(code.get(), std::strerror(error), path);
}

FileRead read_file(const std::string& name, std::uint64_t max_bytes) {
  FileRead read;
  // Not blocking on open: a named pipe with no writer would otherwise wait here for ever.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    read.os_error = errno;
    return read;
  }
  if (check_file(fd, max_bytes, read)) read_bounded(fd, max_bytes, read);
  ::close(fd);
  return read;
}

namespace {

// The file a save replaces: the name it is renamed to, and the existing file's status when there
// is one.
struct ReplacedTarget {
  std::string name;
  std::optional<struct stat> existing;
};

// The name of the file `name` ends at, once the kernel has resolved it without a loop: a
// symbolic link is followed (relative targets from the link's folder), so replacing the file keeps
// the link. A dangling link ends at the file it would create. More links than the kernel follows
// (the chain changed meanwhile) give ELOOP.
std::expected<std::string, int> link_target(std::string name) {
  for (int step = 0; step <= 40; ++step) {
    char target[4096];
    const ssize_t length = ::readlink(name.c_str(), target, sizeof target);
    if (length < 0) return name;
    if (static_cast<std::size_t>(length) >= sizeof target) return std::unexpected(ENAMETOOLONG);
    std::string next(target, static_cast<std::size_t>(length));
    if (!next.starts_with('/')) {
      const std::size_t slash = name.rfind('/');
      if (slash != std::string::npos) next = name.substr(0, slash + 1) + next;
    }
    name = std::move(next);
  }
  return std::unexpected(ELOOP);
}

// What stands at a save's target, checked before anything is written. The kernel resolves the
// name (a loop fails with ELOOP); only a regular file or nothing may be replaced; an existing
// file must be open for writing as open(name, "wb") would open it, so a read-only file is refused
// rather than renamed over.
std::expected<ReplacedTarget, FileWrite> check_target(const std::string& name) {
  if (name.empty()) return std::unexpected(FileWrite{ENOENT});
  ReplacedTarget target;
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0) {
    if (errno != ENOENT) return std::unexpected(FileWrite{errno});
    // A missing name ending in "/" names a folder, which a file cannot be written as.
    if (name.back() == '/') return std::unexpected(FileWrite{EISDIR});
  } else if (S_ISDIR(status.st_mode)) {
    return std::unexpected(FileWrite{EISDIR});
  } else if (!S_ISREG(status.st_mode)) {
    return std::unexpected(FileWrite{0, true});  // a pipe or device is never opened here
  } else {
    const int fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::unexpected(FileWrite{errno});
    ::close(fd);
    target.existing = status;
  }
  auto resolved = link_target(name);
  if (!resolved) return std::unexpected(FileWrite{resolved.error()});
  target.name = std::move(*resolved);
  return target;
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

FileWrite replace_file(const std::string& requested, std::string_view bytes) {
  const auto target = check_target(requested);
  if (!target) return target.error();
  std::string temporary;
  const int fd = create_temporary(target->name, temporary);
  if (fd < 0) return {errno};
  // A replaced file keeps its owner and permission bits; a new one gets 0666 under the umask.
  int error = target->existing ? copy_ownership(fd, *target->existing) : 0;
  if (error == 0) error = write_all(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target->name.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  return {error};
}

PyObject* raise_write_error(const FileWrite& failure, PyObject* path) {
  if (!failure.not_regular) return raise_os_error(failure.os_error, path);
  PyRef code(PyLong_FromLong(EINVAL));
  if (!code) return nullptr;
  return raise_os_error(code.get(), "not a regular file", path);
}

PyObject* write_file_argument(const char* function, PyObject* path_argument, std::string_view bytes) {
  PyRef path;
  const auto name = file_system_name(function, "path", path_argument, path);
  if (!name) return nullptr;
  FileWrite written;
  {
    InterpreterLockRelease unlocked;
    written = replace_file(*name, bytes);
  }
  if (written.failed()) return raise_write_error(written, path.get());
  Py_RETURN_NONE;
}

}  // namespace qo::python
