#pragma once
// Binding a call's positional and keyword arguments to a method's parameters.
#include <Python.h>

#include <initializer_list>
#include <span>

namespace qo::python {

struct Parameter {
  const char* name;
  bool keyword_only = false;
  bool required = false;
};

// Fills `out` (one borrowed reference or null per parameter). On a missing, surplus, repeated or
// unknown argument it raises TypeError naming `function` and the argument, and returns false.
bool bind_arguments(const char* function, PyObject* args, PyObject* kwargs,
                    std::span<const Parameter> parameters, std::span<PyObject*> out);

// TypeError "{function}() argument '{name}' must be {expected}, not {type}".
void argument_type_error(const char* function, const char* name, const char* expected,
                         PyObject* value);

}  // namespace qo::python
