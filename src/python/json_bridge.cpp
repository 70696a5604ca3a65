#include "python/json_bridge.h"

#include "python/conversions.h"
#include "python/py_ref.h"

namespace qo::python {
namespace {

// A function of the `json` module; the interpreter's module cache serves every call after the
// first import.
PyRef json_function(const char* name) {
  PyRef module(PyImport_ImportModule("json"));
  if (!module) return {};
  return PyRef(PyObject_GetAttrString(module.get(), name));
}

}  // namespace

PyObject* json_loads(std::string_view text) {
  PyRef loads = json_function("loads");
  if (!loads) return nullptr;
  PyRef argument(to_py(text));
  if (!argument) return nullptr;
  return PyObject_CallFunctionObjArgs(loads.get(), argument.get(), nullptr);
}

std::optional<std::string> json_dumps(PyObject* value) {
  PyRef dumps = json_function("dumps");
  if (!dumps) return std::nullopt;
  PyRef text(PyObject_CallFunctionObjArgs(dumps.get(), value, nullptr));
  if (!text) return std::nullopt;
  if (!PyUnicode_Check(text.get())) {
    PyErr_SetString(PyExc_TypeError, "json.dumps did not return a str");
    return std::nullopt;
  }
  return utf8_of(text.get());
}

}  // namespace qo::python
