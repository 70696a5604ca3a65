#pragma once
// Files named by Python path arguments: the path protocol, whole-file reading and writing, and
// OS errors raised as the matching OSError subclass.
#include <Python.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A whole file; on failure `error` holds the errno value. Touches no Python object.
std::vector<std::uint8_t> read_file(const std::string& name, int& error);

// Writes `bytes` to a new file beside `name` and renames it over `name`, so an existing file is
// replaced whole or left as it was; the temporary file is removed on failure. Returns 0 or the
// errno value. Touches no Python object.
int replace_file(const std::string& name, std::string_view bytes);

// `bytes` written to the file of a path argument with the interpreter lock released: None, or
// null with the matching OSError set.
PyObject* write_file_argument(const char* function, PyObject* path_argument, std::string_view bytes);

}  // namespace qo::python
