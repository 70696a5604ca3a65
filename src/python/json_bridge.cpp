#include "python/json_bridge.h"

#include <unordered_set>
#include <vector>

#include "python/conversions.h"
#include "python/json_objects.h"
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

// `json.dumps(value)` as a str, or null with the Python error set.
PyObject* call_dumps(PyObject* dumps, PyObject* value) {
  return PyObject_CallFunctionObjArgs(dumps, value, nullptr);
}

bool append_str(PyObject* text, std::string& out) {
  if (!PyUnicode_Check(text)) {
    PyErr_SetString(PyExc_TypeError, "json.dumps did not return a str");
    return false;
  }
  auto utf8 = utf8_of(text);
  if (!utf8) return false;
  out += *utf8;
  return true;
}

// The text `json.dumps` writes for a dict key, quotes included: a str as a str, and the five
// other kinds it takes as the string of their JSON value.
bool append_key(PyObject* dumps, PyObject* key, std::string& out) {
  const bool scalar = key == Py_None || PyBool_Check(key) || PyLong_Check(key) || PyFloat_Check(key);
  if (!PyUnicode_Check(key) && !scalar) {
    PyRef name(PyType_GetName(Py_TYPE(key)));
    if (name) PyErr_Format(PyExc_TypeError, "keys must be str, int, float, bool or None, not %U", name.get());
    return false;
  }
  PyRef text(call_dumps(dumps, key));
  if (!text) return false;
  if (scalar) out += '"';
  if (!append_str(text.get(), out)) return false;
  if (scalar) out += '"';
  return true;
}

// One open array or object: its items (a list or tuple; of an object, its (key, value) pairs)
// and the next one to write.
struct OpenContainer {
  PyRef container;
  PyRef items;
  Py_ssize_t size = 0;
  Py_ssize_t next = 0;
  bool object = false;
};

// The text `json.dumps` would write for a value nested deeper than its recursion allows: the same
// layout (", " and ": " separators, keys in item order, scalars as `json.dumps` writes them
// alone), built with an explicit stack. Circular references fail as `json.dumps` fails.
class ExplicitStackDumps {
 public:
  explicit ExplicitStackDumps(PyObject* dumps) : dumps_(dumps) {}

  std::optional<std::string> run(PyObject* value) {
    if (!open_or_write(value)) return std::nullopt;
    while (!stack_.empty()) {
      OpenContainer& top = stack_.back();
      if (top.next == top.size) {
        out_ += top.object ? '}' : ']';
        on_path_.erase(top.container.get());
        stack_.pop_back();
        continue;
      }
      if (top.next > 0) out_ += ", ";
      PyRef item(PySequence_GetItem(top.items.get(), top.next++));
      if (!item) return std::nullopt;
      if (!top.object) {
        if (!open_or_write(item.get())) return std::nullopt;
        continue;
      }
      PyObject* key = PyTuple_GetItem(item.get(), 0);
      PyObject* member = PyTuple_GetItem(item.get(), 1);
      if (key == nullptr || member == nullptr || !append_key(dumps_, key, out_)) return std::nullopt;
      out_ += ": ";
      if (!open_or_write(member)) return std::nullopt;
    }
    return std::move(out_);
  }

 private:
  // Opens an array or object on the stack, or writes any other value whole.
  bool open_or_write(PyObject* value) {
    const bool object = PyDict_Check(value);
    if (!object && !PyList_Check(value) && !PyTuple_Check(value)) {
      PyRef text(call_dumps(dumps_, value));
      return text && append_str(text.get(), out_);
    }
    if (on_path_.contains(value)) {
      PyErr_SetString(PyExc_ValueError, "Circular reference detected");
      return false;
    }
    PyRef items(object ? PyMapping_Items(value) : PySequence_Fast(value, "expected a sequence"));
    if (!items) return false;
    const Py_ssize_t size = PySequence_Size(items.get());
    if (size < 0) return false;
    if (size == 0) {
      out_ += object ? "{}" : "[]";
      return true;
    }
    out_ += object ? '{' : '[';
    Py_INCREF(value);
    on_path_.insert(value);
    stack_.push_back({PyRef(value), std::move(items), size, 0, object});
    return true;
  }

  PyObject* dumps_;
  std::string out_;
  std::vector<OpenContainer> stack_;
  std::unordered_set<PyObject*> on_path_;
};

}  // namespace

PyObject* json_loads(std::string_view text) {
  if (PyObject* objects = objects_of_json_text(text)) return objects;
  PyRef loads = json_function("loads");
  if (!loads) return nullptr;
  PyRef argument(to_py(text));
  if (!argument) return nullptr;
  return PyObject_CallFunctionObjArgs(loads.get(), argument.get(), nullptr);
}

std::optional<std::string> json_dumps(PyObject* value) {
  PyRef dumps = json_function("dumps");
  if (!dumps) return std::nullopt;
  PyRef text(call_dumps(dumps.get(), value));
  if (!text) {
    // Nesting past the interpreter's recursion limit is written without recursion, so the
    // engine's reader refuses it (or takes it) as it would the same text passed as a str.
    if (!PyErr_ExceptionMatches(PyExc_RecursionError)) return std::nullopt;
    PyErr_Clear();
    return ExplicitStackDumps(dumps.get()).run(value);
  }
  std::string out;
  if (!append_str(text.get(), out)) return std::nullopt;
  return out;
}

}  // namespace qo::python
