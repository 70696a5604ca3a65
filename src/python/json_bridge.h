#pragma once
// Engine results cross into Python as JSON text, read into objects as Python's own `json` module
// reads it, and Python values reach the engine as the text `json.dumps` makes of them.
#include <Python.h>

#include <optional>
#include <string>
#include <string_view>

namespace qo::python {

// `json.loads(text)`: a new reference, or null with the Python error set. The engine's own text is
// read without the `json` module; anything else falls back to it.
PyObject* json_loads(std::string_view text);

// The UTF-8 text of `json.dumps(value)`; absent with the Python error set.
std::optional<std::string> json_dumps(PyObject* value);

}  // namespace qo::python
