#include "python/os_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "python/argument_binder.h"
#include "python/interpreter_lock.h"

namespace qo::python {
namespace {

std::atomic<std::uint64_t> temporary_counter{0};

// A new file beside `name`, created exclusively: ".<file name>.<pid>.<n>.tmp".
int create_temporary(const std::string& name, std::string& temporary) {
  const std::size_t slash = name.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder + "." + base + "." + std::to_string(::getpid()) + "." +
                std::to_string(temporary_counter.fetch_add(1)) + ".tmp";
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

// The file a name ends at: a symbolic link is followed (relative targets from the link's folder),
// so replacing the file keeps the link; a loop gives up after 40 steps like the kernel does.
std::string resolve_links(std::string name) {
  for (int step = 0; step < 40; ++step) {
    char target[4096];
    const ssize_t length = ::readlink(name.c_str(), target, sizeof target);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof target) return name;
    std::string next(target, static_cast<std::size_t>(length));
    if (!next.starts_with('/')) {
      const std::size_t slash = name.rfind('/');
      if (slash != std::string::npos) next = name.substr(0, slash + 1) + next;
    }
    name = std::move(next);
  }
  return name;
}

int replace_file(const std::string& requested, std::string_view bytes) {
  const std::string name = resolve_links(requested);
  std::string temporary;
  const int fd = create_temporary(name, temporary);
  if (fd < 0) return errno;
  int error = 0;
  // A replaced file keeps its permission bits; a new one gets 0666 under the umask.
  struct stat existing {};
  if (::stat(name.c_str(), &existing) == 0 && ::fchmod(fd, existing.st_mode & 07777) != 0) error = errno;
  if (error == 0) error = write_all(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), name.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  return error;
}

PyObject* write_file_argument(const char* function, PyObject* path_argument, std::string_view bytes) {
  PyRef path;
  const auto name = file_system_name(function, "path", path_argument, path);
  if (!name) return nullptr;
  int error = 0;
  {
    InterpreterLockRelease unlocked;
    error = replace_file(*name, bytes);
  }
  if (error != 0) return raise_os_error(error, path.get());
  Py_RETURN_NONE;
}

}  // namespace qo::python
