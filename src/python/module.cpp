// Module definition of _quillorchard_docx: a multi-phase definition with one execution step.
#include <Python.h>

namespace {

// Adds `value` to the module under `name` and records the name in `__all__`.
int add_public(PyObject* module, const char* name, PyObject* value) {
  if (value == nullptr) return -1;
  PyObject* all = PyObject_GetAttrString(module, "__all__");
  if (all == nullptr) {
    PyErr_Clear();
    all = PyList_New(0);
    if (all == nullptr || PyModule_AddObjectRef(module, "__all__", all) < 0) {
      Py_XDECREF(all);
      Py_DECREF(value);
      return -1;
    }
  }
  PyObject* key = PyUnicode_FromString(name);
  int rc = key == nullptr ? -1 : PyList_Append(all, key);
  Py_XDECREF(key);
  Py_DECREF(all);
  if (rc == 0) rc = PyModule_AddObjectRef(module, name, value);
  Py_DECREF(value);
  return rc;
}

int exec_module(PyObject* module) {
  return add_public(module, "__version__", PyUnicode_FromString("0.2.0"));
}

PyModuleDef_Slot slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(&exec_module)},
    {0, nullptr},
};

PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT, "_quillorchard_docx", "DOCX document engine.", 0, nullptr, slots,
    nullptr, nullptr, nullptr,
};

}  // namespace

PyMODINIT_FUNC PyInit__quillorchard_docx() { return PyModuleDef_Init(&module_def); }
