/*
 * Turns a Python path argument into a file name, reads or writes that file, and reports failures
 * as OSError. Reading checks the opened descriptor first and then copies a bounded number of
 * bytes, with the outcome carried in a `FileRead` rather than a Python error. Writing resolves the
 * name with the interpreter lock held, releases it for the replacement, and raises only once it is
 * held again.
 */
#include "python/os_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "python/argument_binder.h"
#include "python/interpreter_lock.h"

namespace qo::python {
namespace {

// Looks at what the descriptor is before reading; true when it may be read.
bool check_file(int fd, std::uint64_t max_bytes, FileRead& read) {
  // Asks the descriptor rather than the name, so the answer concerns the very file that is read
  // even if the name is changed meanwhile.
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    read.os_error = errno;
    return false;
  }
  // Opening a directory read-only succeeds, so its error is set here, ahead of the regular-file
  // test that it would also fail.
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
  // With `max_bytes` 10, `most` is 11: a file of 10 bytes reaches its end inside the loop and is
  // returned, while an 11th byte ends the loop and leads to the refusal below.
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
  // The size last seen can be 0 after a failed fstat, or smaller if the file shrank again, so the
  // count of bytes read serves as its lower bound.
  read.size = std::max<std::uint64_t>(seen, read.bytes.size());
  read.refusal = FileRead::Refusal::TooLarge;
  read.bytes = {};
}

}  // namespace

std::optional<std::string> file_system_name(const char* function, const char* argument, PyObject* value,
                                            PyRef& path) {
  path = PyRef(PyOS_FSPath(value));
  if (!path || !PyUnicode_Check(path.get())) {
    // Whatever error `os.fspath` raised is replaced by the TypeError, which also covers a path
    // object that returns bytes.
    PyErr_Clear();
    argument_type_error(function, argument, "str or os.PathLike returning str", value);
    return std::nullopt;
  }
  // Surrogate-escaped names encode back to the bytes the file system holds.
  PyRef encoded(PyUnicode_EncodeFSDefault(path.get()));
  if (!encoded) return std::nullopt;
  std::string name(PyBytes_AsString(encoded.get()), static_cast<std::size_t>(PyBytes_Size(encoded.get())));
  // The name is later passed as a C string, which would end at the first null byte and name
  // another file.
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
  // Calling OSError with an errno may build a subclass, such as FileNotFoundError for ENOENT, so
  // the error is raised under the type of the object made.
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

PyObject* raise_write_error(const FileWrite& failure, PyObject* path) {
  if (!failure.not_regular) return raise_os_error(failure.os_error, path);
  // A refused target comes without an errno of its own, so EINVAL is supplied.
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
    // Other threads may run Python code in this block, so it uses only the copied name and
    // `bytes`, whose memory the caller must keep alive and unchanged. The lock is taken back at
    // the closing brace, before any error is raised.
    InterpreterLockRelease unlocked;
    written = replace_file(*name, bytes);
  }
  if (written.failed()) return raise_write_error(written, path.get());
  Py_RETURN_NONE;
}

}  // namespace qo::python
