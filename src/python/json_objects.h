#pragma once
// Python objects straight from the JSON text the engine writes: the same values, dict orders and
// errors as `json.loads`, without the round trip through a str and the `json` module's scanner.
#include <Python.h>

#include <functional>
#include <string_view>

#include "common/json/fwd.h"

namespace qo::python {

// The objects of `text`: a new reference, or null with no Python error set when the text holds
// something this reader leaves to `json.loads` (a syntax error, text that is not UTF-8, an
// escaped surrogate, nesting past its depth, a failed allocation).
PyObject* objects_of_json_text(std::string_view text);

// The objects `objects_of_json_text` makes of the text of `writes`, made from the writes as they
// come, without the text. Null, with no Python error set, where that reader would give up
// (a string that is not UTF-8, nesting past its depth, a failed allocation): the caller then
// takes the text road.
PyObject* objects_of_writes(const std::function<void(json::Emitter&)>& writes);

}  // namespace qo::python
