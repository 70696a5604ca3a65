/*
 * Converts engine values to Python objects and str objects to UTF-8, and shortens text for
 * messages. An absent optional becomes None, which is distinct from the null that reports a
 * failure. Callers own the objects returned here and must release them.
 */
#include "python/conversions.h"

#include "common/clipped_input.h"

namespace qo::python {

PyObject* to_py(std::string_view text) {
  return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
}

PyObject* to_py(const std::optional<std::string>& text) {
  if (!text) Py_RETURN_NONE;
  return to_py(std::string_view(*text));
}

PyObject* to_py(const std::optional<bool>& flag) {
  if (!flag) Py_RETURN_NONE;
  return PyBool_FromLong(*flag ? 1 : 0);
}

PyObject* to_py(const std::optional<double>& number) {
  if (!number) Py_RETURN_NONE;
  return PyFloat_FromDouble(*number);
}

PyObject* to_py_u64(std::uint64_t number) {
  return PyLong_FromUnsignedLongLong(static_cast<unsigned long long>(number));
}

PyObject* to_py(const std::vector<std::string>& texts) {
  return list_of(texts, [](const std::string& text) { return to_py(std::string_view(text)); });
}

std::optional<std::string> utf8_of(PyObject* text) {
  Py_ssize_t size = 0;
  const char* bytes = PyUnicode_AsUTF8AndSize(text, &size);
  if (bytes == nullptr) return std::nullopt;
  return std::string(bytes, static_cast<std::size_t>(size));
}

std::optional<std::string> utf8_passing_surrogates(PyObject* text) {
  Py_ssize_t size = 0;
  if (const char* bytes = PyUnicode_AsUTF8AndSize(text, &size)) {
    return std::string(bytes, static_cast<std::size_t>(size));
  }
  PyErr_Clear();
  PyObject* encoded = PyUnicode_AsEncodedString(text, "utf-8", "surrogatepass");
  if (encoded == nullptr) return std::nullopt;
  char* bytes = nullptr;
  std::optional<std::string> result;
  // The bytes belong to encoded, so they are copied into the result before it is released.
  if (PyBytes_AsStringAndSize(encoded, &bytes, &size) == 0) result.emplace(bytes, static_cast<std::size_t>(size));
  Py_DECREF(encoded);
  return result;
}

PyObject* clipped_str(PyObject* text) {
  const Py_ssize_t length = PyUnicode_GetLength(text);
  if (length < 0) return nullptr;
  // The limit counts characters, not bytes. Text of exactly that length comes back as the same
  // object with an added reference, so the caller releases the result alike on both paths; longer
  // text ends up one character over the limit.
  const auto limit = static_cast<Py_ssize_t>(kQuotedInputCharacters);
  if (length <= limit) {
    Py_INCREF(text);
    return text;
  }
  PyObject* head = PyUnicode_Substring(text, 0, limit);
  if (head == nullptr) return nullptr;
  PyObject* clipped = PyUnicode_FromFormat("%U%s", head, "\u2026");
  Py_DECREF(head);
  return clipped;
}

PyObject* shown_object(PyObject* object, bool as_repr) {
  PyObject* shown = as_repr ? PyObject_Repr(object) : PyObject_Str(object);
  if (shown == nullptr) return nullptr;
  PyObject* clipped = clipped_str(shown);
  Py_DECREF(shown);
  return clipped;
}

}  // namespace qo::python
