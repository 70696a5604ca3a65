#pragma once
// Document borrows as the binding takes them: a refusal becomes RuntimeError with its text.
#include <Python.h>

#include <string>

#include "edit/borrow_counter.h"

namespace qo::python {

template <bool Exclusive>
class PyBorrow : public edit::Borrow<Exclusive> {
 public:
  explicit PyBorrow(edit::BorrowCounter& counter) : edit::Borrow<Exclusive>(counter) {
    if (!this->refusal().empty()) {
      PyErr_SetString(PyExc_RuntimeError, std::string(this->refusal()).c_str());
    }
  }
  // False, with RuntimeError set, when the borrow was refused.
  bool held() const { return this->refusal().empty(); }
};

using PySharedBorrow = PyBorrow<false>;
using PyExclusiveBorrow = PyBorrow<true>;

}  // namespace qo::python
