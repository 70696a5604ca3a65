#pragma once
// Turning engine failures into the module's Python exceptions.
#include <Python.h>

#include "edit/engine_error.h"
#include "edit/export_structured.h"

namespace qo::python {

// Raises the exception for `error` (its type chosen by variant, its message the display text)
// and returns null for the caller to pass on.
PyObject* engine_error_to_pyerr(edit::EngineError error);

// As engine_error_to_pyerr; a refusal of an export also gets the attribute `failure`, the refusal
// as a dict {"code", "target", "message"}. Should that dict not be made, the exception is raised
// without it.
PyObject* export_failure_to_pyerr(edit::EngineError error);

// An export's or content-control read's failure as the engine error to raise: a refusal, or the
// text of a failed source view or read session as the editing document's invalid-update error.
edit::EngineError export_error_of(edit::ExportError error);

// The exception type of each variant, or null with a Python error set.
PyObject* engine_error_type(const edit::EngineError& error);

}  // namespace qo::python
