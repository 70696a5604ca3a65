#pragma once
// Keeps C++ exceptions from reaching the interpreter. Each function of the module's tables that
// runs engine code or builds C++ values is entered through `Guarded<f>::call`: an allocation
// failure becomes MemoryError and any other exception RuntimeError, each with a message, and the
// call returns its failure value.
#include <Python.h>

#include <type_traits>

namespace qo::python {

// Sets the Python exception for the C++ exception being handled; call it only inside a catch.
void raise_current_exception() noexcept;

template <auto function>
struct Guarded;

template <class Result, class... Args, Result (*function)(Args...)>
struct Guarded<function> {
  static Result call(Args... args) noexcept {
    try {
      return function(args...);
    } catch (...) {
      raise_current_exception();
      if constexpr (std::is_pointer_v<Result>) {
        return nullptr;
      } else {
        return -1;
      }
    }
  }
};

}  // namespace qo::python

// The guarded form of a function, as a plain function pointer for CPython's tables.
#define QO_GUARDED(...) (&::qo::python::Guarded<__VA_ARGS__>::call)
