#pragma once
// Conversions between engine values and Python objects. Every function that returns a new
// reference returns null with a Python error set on failure.
#include <Python.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qo::python {

PyObject* to_py(std::string_view text);
inline PyObject* to_py(const std::string& text) { return to_py(std::string_view(text)); }
PyObject* to_py(const std::optional<std::string>& text);
PyObject* to_py(const std::optional<bool>& flag);
PyObject* to_py(const std::optional<double>& number);
PyObject* to_py_u64(std::uint64_t number);
PyObject* to_py(const std::vector<std::string>& texts);

// The UTF-8 text of a str; absent (with the Python error set) when it holds a lone surrogate.
std::optional<std::string> utf8_of(PyObject* text);

// The UTF-8 text of a str, a lone surrogate written as its three UTF-8-style bytes, so the engine
// can refuse or report it; absent (with the Python error set) only when encoding fails.
std::optional<std::string> utf8_passing_surrogates(PyObject* text);

// At most kQuotedInputCharacters characters of a str (common/utf8.h), then "…" when it was
// longer: how a message quotes a caller's text.
PyObject* clipped_str(PyObject* text);

// clipped_str of str(object), or of repr(object) when `as_repr`.
PyObject* shown_object(PyObject* object, bool as_repr = false);

// Fills a new list from `items` with `convert(item)`; drops the list at the first failure.
template <class Items, class Convert>
PyObject* list_of(const Items& items, Convert convert) {
  PyObject* list = PyList_New(static_cast<Py_ssize_t>(items.size()));
  if (list == nullptr) return nullptr;
  Py_ssize_t index = 0;
  for (const auto& item : items) {
    PyObject* element = convert(item);
    if (element == nullptr) {
      Py_DECREF(list);
      return nullptr;
    }
    PyList_SetItem(list, index++, element);
  }
  return list;
}

}  // namespace qo::python
