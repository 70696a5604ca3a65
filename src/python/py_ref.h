/*
 * Holds one reference and drops it in the destructor; construction takes over a count the caller
 * already owns.
 */
#pragma once
// An owning reference to a Python object: released on every path.
#include <Python.h>

#include <utility>

namespace qo::python {

class PyRef {
 public:
  PyRef() = default;
  explicit PyRef(PyObject* owned) : object_(owned) {}
  PyRef(const PyRef&) = delete;
  PyRef& operator=(const PyRef&) = delete;
  PyRef(PyRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  // Swapping leaves the old reference with the source, which drops it when destroyed, and makes
  // self-assignment harmless.
  PyRef& operator=(PyRef&& other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~PyRef() { Py_XDECREF(object_); }

  PyObject* get() const { return object_; }
  PyObject* release() { return std::exchange(object_, nullptr); }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  PyObject* object_ = nullptr;
};

}  // namespace qo::python
