/*
 * Picks a Python exception class from the engine error's variant index and raises it with the
 * error's text, always returning null so that callers can return the result directly. Export
 * failures are first folded into the same error type, and a refusal gains its details as an
 * attribute.
 */
#include "python/engine_errors.h"

#include "python/class_types.h"
#include "python/conversions.h"
#include "python/json_bridge.h"
#include "python/py_ref.h"

namespace qo::python {

PyObject* engine_error_type(const edit::EngineError& error) {
  // The cases are positions in the error variant, so reordering its alternatives changes which
  // exceptions are raised. Indexes 10 to 13, and those above 14, fall to RenderError.
  switch (error.index()) {
    case 0: return exception_type(ExceptionId::ParseError);
    case 1:
    case 2: return exception_type(ExceptionId::EditError);
    case 3:
    case 4: return exception_type(ExceptionId::LayoutError);
    case 5:
    case 6: return PyExc_KeyError;
    case 7: return exception_type(ExceptionId::UnsupportedEditError);
    case 8:
    case 9: return PyExc_ValueError;
    case 14: return exception_type(ExceptionId::ExportError);
    default: return exception_type(ExceptionId::RenderError);
  }
}

PyObject* engine_error_to_pyerr(edit::EngineError error) {
  PyObject* type = engine_error_type(error);
  if (type == nullptr) return nullptr;
  PyRef message(to_py(error.message()));
  if (!message) return nullptr;
  PyErr_SetObject(type, message.get());
  return nullptr;
}

PyObject* export_failure_to_pyerr(edit::EngineError error) {
  const auto* refused = std::get_if<edit::engine_error::ExportRefused>(&error.value);
  if (refused == nullptr) return engine_error_to_pyerr(std::move(error));
  PyObject* type = engine_error_type(error);
  if (type == nullptr) return nullptr;
  PyRef message(to_py(error.message()));
  if (!message) return nullptr;
  // An instance is built here, rather than left to PyErr_SetObject, so that the attribute can be
  // set on it first.
  PyRef exception(PyObject_CallFunctionObjArgs(type, message.get(), nullptr));
  if (!exception) return nullptr;
  PyRef failure(json_loads(refused->failure.to_json_text()));
  if (!failure || PyObject_SetAttrString(exception.get(), "failure", failure.get()) < 0) PyErr_Clear();
  PyErr_SetObject(type, exception.get());
  return nullptr;
}

edit::EngineError export_error_of(edit::ExportError error) {
  if (auto* refusal = std::get_if<structured::ExportFailure>(&error)) {
    return edit::EngineError{edit::engine_error::ExportRefused{std::move(*refusal)}};
  }
  // Whatever is not a refusal must be a string, as std::get throws for any other alternative.
  return edit::EngineError{edit::engine_error::EditingDoc{
      edit::EditingDocError{edit::doc_error::InvalidUpdate{std::move(std::get<std::string>(error))}}}};
}

}  // namespace qo::python
