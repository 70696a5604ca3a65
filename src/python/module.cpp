// Module definition of _quillorchard_docx: a multi-phase definition with one execution step that
// publishes the version, the classes, the exception types, the Markdown function and the caps.
#include <Python.h>

#include "python/class_types.h"
#include "python/document_object.h"
#include "python/exception_guard.h"
#include "python/py_ref.h"
#include "python/thread_storage.h"

namespace {

using qo::python::PyRef;

// Adds `value` (a new reference, consumed) to the module under `name` and records the name in
// `__all__`.
int add_public(PyObject* module, const char* name, PyObject* value) {
  // Taking ownership first means every return below drops the reference. A null `value` is a
  // failed constructor whose error is already set, so callers may pass a constructor's result
  // unchecked.
  PyRef owned(value);
  if (!owned) return -1;
  PyRef all(PyObject_GetAttrString(module, "__all__"));
  if (!all) {
    // Only a missing attribute means the list has yet to be made; any other error from the lookup
    // is passed on.
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return -1;
    PyErr_Clear();
    all = PyRef(PyList_New(0));
    if (!all || PyObject_SetAttrString(module, "__all__", all.get()) < 0) return -1;
  } else if (!PyList_Check(all.get())) {
    PyErr_SetString(PyExc_TypeError, "module __all__ is not a list");
    return -1;
  }
  PyRef key(PyUnicode_FromString(name));
  if (!key || PyList_Append(all.get(), key.get()) < 0) {
    PyErr_SetString(PyExc_SystemError, "internal error: cannot extend __all__");
    return -1;
  }
  return PyObject_SetAttrString(module, name, owned.get());
}

// The function object keeps a pointer to this struct, so it needs static storage. The cast goes
// through `void (*)()` because a function taking keywords has a third parameter that `PyCFunction`
// lacks.
PyMethodDef render_docx_markdown_def = {
    "render_docx_markdown",
    reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(QO_GUARDED(qo::python::module_render_docx_markdown))),
    METH_VARARGS | METH_KEYWORDS,
    "render_docx_markdown(content, *, max_bytes=8388608)\n--\n\n"
    "Render structured content (an `export_structured` dict) as Markdown.",
};

// Turns a borrowed reference into the owned one `add_public` consumes; null passes through and
// makes `add_public` return -1.
PyObject* new_ref(PyObject* object) {
  Py_XINCREF(object);
  return object;
}

int exec_module(PyObject* module) {
  if (!PyModule_Check(module)) {
    PyErr_SetString(PyExc_TypeError, "module execution needs a module object");
    return -1;
  }
  qo::python::allocate_thread_storage();
  if (add_public(module, "__version__", PyUnicode_FromString("0.2.0")) < 0) return -1;
  for (int i = 0; i < qo::python::kClassCount; ++i) {
    // The cast relies on the enumerators running from 0 to `kClassCount` - 1 without gaps; the
    // exception loop below needs the same of its ids.
    const auto id = static_cast<qo::python::ClassId>(i);
    PyObject* type = reinterpret_cast<PyObject*>(qo::python::class_type(id));
    if (add_public(module, qo::python::class_short_name(id), new_ref(type)) < 0) return -1;
  }
  for (int i = 0; i < qo::python::kExceptionCount; ++i) {
    const auto id = static_cast<qo::python::ExceptionId>(i);
    PyObject* type = qo::python::exception_type(id);
    if (add_public(module, qo::python::exception_short_name(id), new_ref(type)) < 0) return -1;
  }
  PyRef module_name(PyModule_GetNameObject(module));
  if (!module_name) return -1;
  // `module` becomes the function's self and `module_name` its `__module__`. The function takes
  // its own references to both, so `module_name` may be released on return.
  PyObject* function = PyCFunction_NewEx(&render_docx_markdown_def, module, module_name.get());
  if (add_public(module, "render_docx_markdown", function) < 0) return -1;
  if (add_public(module, "MAX_PIXMAP_DIM", PyLong_FromLong(16384)) < 0) return -1;
  return add_public(module, "MAX_PIXMAP_PIXELS", PyLong_FromLong(16777216));
}

PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(&exec_module)},
    {0, nullptr},
};

// A size of 0 means no per-module state, and multi-phase initialization rejects a negative one.
// The method table is null because `exec_module` adds the function itself.
PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT, "_quillorchard_docx", "", 0, nullptr, module_slots, nullptr, nullptr, nullptr,
};

}  // namespace

// Returns the definition, not a module: the import machinery creates the module from it and then
// runs the exec slot.
PyMODINIT_FUNC PyInit__quillorchard_docx() { return PyModuleDef_Init(&module_def); }
