// Document.open and Document.open_path: from Python bytes or a file to a ready Document.
#include <string>
#include <vector>

#include "common/internal_fault.h"
#include "edit/open_document.h"
#include "package/reader/parts/package_entries.h"
#include "package/zip/zip_format.h"
#include "python/argument_binder.h"
#include "python/document_object.h"
#include "python/engine_errors.h"
#include "python/interpreter_lock.h"
#include "python/os_files.h"
#include "python/parse_limits.h"
#include "python/py_ref.h"

namespace qo::python {
namespace {

constexpr Parameter kOpenParameters[] = {{"data", false, true}, {"limits", true, false}};
constexpr Parameter kOpenPathParameters[] = {{"path", false, true}, {"limits", true, false}};

bool check_limits_type(const char* function, PyObject* limits) {
  if (limits == nullptr || limits == Py_None || PyDict_Check(limits)) return true;
  argument_type_error(function, "limits", "a dict or None", limits);
  return false;
}

// Runs the engine's open with the interpreter lock released, on `bytes`. The Document keeps a
// reference to `package_owner` (null when `bytes` owns its own copy), whose bytes it may view.
// An exception leaves the unlocked scope with the lock taken back, for the entry point's guard to
// raise.
PyObject* open_unlocked(edit::PackageBytes bytes, const package::ParseLimits& limits,
                        PyObject* package_owner) {
  std::optional<std::expected<edit::Document, edit::EngineError>> result;
  {
    InterpreterLockRelease unlocked;
    result.emplace(edit::open_document(std::move(bytes), limits));
  }
  if (!*result) return engine_error_to_pyerr(std::move(result->error()));
  return wrap_document(std::move(**result), package_owner);
}

// What cannot be a package is refused as the container reader would refuse it: a device or a
// pipe, which may never end, and a file larger than any package the reader admits.
PyObject* refuse_file(const FileRead& read) {
  package::DocxParseError error = read.refusal == FileRead::Refusal::NotRegular
                                  ? package::container_error("not a regular file")
                                  : reader::package_size_error(read.size);
  return engine_error_to_pyerr({edit::engine_error::Parse{std::move(error)}});
}

}  // namespace

PyObject* document_open(PyObject*, PyObject* args, PyObject* kwargs) {
  PyObject* bound[2];
  if (!bind_arguments("open", args, kwargs, kOpenParameters, bound)) return nullptr;
  PyObject* data = bound[0];
  if (!PyBytes_Check(data)) {
    argument_type_error("open", "data", "bytes", data);
    return nullptr;
  }
  if (!check_limits_type("open", bound[1])) return nullptr;
  const auto limits = read_parse_limits(bound[1]);
  if (!limits) return nullptr;
  const auto* start = reinterpret_cast<const std::uint8_t*>(PyBytes_AsString(data));
  if (start == nullptr) return nullptr;
  const Py_ssize_t size = PyBytes_Size(data);
  // Bytes never change, so the Document views them, holding a reference that keeps them alive,
  // and reads them without the lock.
  return open_unlocked(edit::PackageBytes::viewing({start, static_cast<std::size_t>(size)}),
                       *limits, data);
}

PyObject* document_open_path(PyObject*, PyObject* args, PyObject* kwargs) {
  PyObject* bound[2];
  if (!bind_arguments("open_path", args, kwargs, kOpenPathParameters, bound)) return nullptr;
  PyRef path;
  const auto name = file_system_name("open_path", "path", bound[0], path);
  if (!name) return nullptr;
  if (!check_limits_type("open_path", bound[1])) return nullptr;
  FileRead read;
  {
    InterpreterLockRelease unlocked;
    read = read_file(*name, zip::MAX_PACKAGE_BYTES);
  }
  if (read.os_error != 0) return raise_os_error(read.os_error, path.get());
  const auto limits = read_parse_limits(bound[1]);
  if (!limits) return nullptr;
  if (read.refusal != FileRead::Refusal::None) return refuse_file(read);
  return open_unlocked(edit::PackageBytes(std::move(read.bytes)), *limits, nullptr);
}

}  // namespace qo::python
