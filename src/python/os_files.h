#pragma once
// Files named by Python path arguments: the path protocol, whole-file reading, writing through
// replace_file, and OS errors raised as the matching OSError subclass.
#include <Python.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_replacement.h"
#include "python/py_ref.h"

namespace qo::python {

// The bytes naming the file of a path argument: os.fspath must give a str (else TypeError
// naming `function` and `argument`), kept in `path` for error messages. Absent with a Python
// error set.
std::optional<std::string> file_system_name(const char* function, const char* argument, PyObject* value,
                                            PyRef& path);

// Sets OSError(code, message, path), which Python turns into the errno's subclass; returns null.
PyObject* raise_os_error(PyObject* code, const char* message, PyObject* path);
PyObject* raise_os_error(int error, PyObject* path);

// A file's bytes, or why they were not read: an errno value, or a refusal made before reading.
struct FileRead {
  enum class Refusal { None, NotRegular, TooLarge };
  std::vector<std::uint8_t> bytes;
  int os_error = 0;
  Refusal refusal = Refusal::None;
  std::uint64_t size = 0;  // TooLarge: the file's size as last seen
};

// A whole regular file of at most `max_bytes`. A directory fails with EISDIR; anything else that
// is not a regular file (a device or a pipe may never end) and a file over `max_bytes` are refused
// before reading, and a file that grows past `max_bytes` meanwhile is refused after reading one
// byte past it. Touches no Python object.
FileRead read_file(const std::string& name, std::uint64_t max_bytes);

// Sets the OSError of a failed write: the errno's subclass, or OSError(EINVAL, "not a regular
// file") for a refused target. Returns null.
PyObject* raise_write_error(const FileWrite& failure, PyObject* path);

// `bytes` written to the file of a path argument with the interpreter lock released: None, or
// null with the matching OSError set.
PyObject* write_file_argument(const char* function, PyObject* path_argument, std::string_view bytes);

}  // namespace qo::python
