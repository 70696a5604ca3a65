#pragma once
// Reading the `limits` dictionary of Document.open and Document.open_path.
#include <Python.h>

#include <optional>

#include "package/parse_limits.h"

namespace qo::python {

// `limits` is null, None or a dict. Absent with a Python error set when the dictionary is refused.
std::optional<package::ParseLimits> read_parse_limits(PyObject* limits);

}  // namespace qo::python
