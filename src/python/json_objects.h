#pragma once
// Python objects straight from the JSON text the engine writes: the same values, dict orders and
// errors as `json.loads`, without the round trip through a str and the `json` module's scanner.
#include <Python.h>

#include <string_view>

namespace qo::python {

// The objects of `text`: a new reference, or null with no Python error set when the text holds
// something this reader leaves to `json.loads` (a syntax error, text that is not UTF-8, an
// escaped surrogate, nesting past its depth, a failed allocation).
PyObject* objects_of_json_text(std::string_view text);

}  // namespace qo::python
