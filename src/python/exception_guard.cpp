/*
 * Rethrows the C++ exception in flight and lets the order of the handlers choose the Python one.
 */
#include "python/exception_guard.h"

#include <exception>
#include <new>

namespace qo::python {

void raise_current_exception() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    // Handled ahead of std::exception, its base class, which would otherwise turn it into
    // RuntimeError.
    PyErr_SetString(PyExc_MemoryError, "out of memory in the document engine");
  } catch (const std::exception& error) {
    const char* what = error.what();
    PyErr_Format(PyExc_RuntimeError, "internal error: %s",
                 what != nullptr && *what != '\0' ? what : "unexpected failure");
  } catch (...) {
    PyErr_SetString(PyExc_RuntimeError, "internal error: unexpected failure");
  }
}

}  // namespace qo::python
