/*
 * Turns a Python call's positional tuple and keyword dictionary into one slot per declared
 * parameter, so a method can read its arguments by index. Binding clears the slots, copies
 * positionals in order, matches keywords by name and then looks for required slots that are still
 * null. A false return comes with a Python error set, so the calling method just returns null. The
 * slots borrow from the call's tuple and dictionary and must not be released.
 */
#include "python/argument_binder.h"

#include <cstring>

#include "python/conversions.h"
#include "python/py_ref.h"

namespace qo::python {
namespace {

// Positionals go to the slots of the same index, so a table must list its keyword-only parameters
// last. One plain entry followed by three keyword-only ones gives 1.
Py_ssize_t positional_capacity(std::span<const Parameter> parameters) {
  Py_ssize_t count = 0;
  for (const auto& parameter : parameters) {
    if (!parameter.keyword_only) ++count;
  }
  return count;
}

Py_ssize_t parameter_index(std::span<const Parameter> parameters, PyObject* key) {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (PyUnicode_CompareWithASCIIString(key, parameters[i].name) == 0) {
      return static_cast<Py_ssize_t>(i);
    }
  }
  return -1;
}

}  // namespace

bool bind_arguments(const char* function, PyObject* args, PyObject* kwargs,
                    std::span<const Parameter> parameters, std::span<PyObject*> out) {
  for (auto& slot : out) slot = nullptr;
  const Py_ssize_t given = args == nullptr ? 0 : PyTuple_Size(args);
  const Py_ssize_t capacity = positional_capacity(parameters);
  if (given > capacity) {
    PyErr_Format(PyExc_TypeError, "%s() takes %zd positional argument(s) but %zd were given",
                 function, capacity, given);
    return false;
  }
  for (Py_ssize_t i = 0; i < given; ++i) out[static_cast<std::size_t>(i)] = PyTuple_GetItem(args, i);
  if (kwargs != nullptr) {
    PyObject* key = nullptr;
    PyObject* value = nullptr;
    Py_ssize_t position = 0;
    while (PyDict_Next(kwargs, &position, &key, &value)) {
      // The name comparison needs a str, so a key of another type is treated as an unknown name.
      const Py_ssize_t index = PyUnicode_Check(key) ? parameter_index(parameters, key) : -1;
      if (index < 0) {
        PyRef shown(shown_object(key, true));
        if (shown) PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument %U", function, shown.get());
        return false;
      }
      auto& slot = out[static_cast<std::size_t>(index)];
      // A filled slot means the parameter was also given by position, as in f(1, a=2) when a comes
      // first.
      if (slot != nullptr) {
        PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'", function,
                     parameters[static_cast<std::size_t>(index)].name);
        return false;
      }
      slot = value;
    }
  }
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    // Null alone means absent; an explicit None fills its slot and passes here.
    if (parameters[i].required && out[i] == nullptr) {
      PyErr_Format(PyExc_TypeError, "%s() missing required argument '%s'", function,
                   parameters[i].name);
      return false;
    }
  }
  return true;
}

void argument_type_error(const char* function, const char* name, const char* expected,
                         PyObject* value) {
  PyRef type_name(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(value)), "__name__"));
  if (!type_name) return;
  PyErr_Format(PyExc_TypeError, "%s() argument '%s' must be %s, not %U", function, name, expected,
               type_name.get());
}

}  // namespace qo::python
