#pragma once
// The records of one read, owned by a Python object that the views made of them reference (through
// their blocks, view_objects.h), and freed as a whole when the last of those views goes away.
#include <Python.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "python/interpreter_lock.h"

namespace qo::python {

// Records of fewer paragraphs or cells than this are freed under the interpreter lock: taking
// the lock back, which can mean waiting for another thread, would cost more than freeing them.
inline constexpr std::size_t kUnlockedFreeMinimum = 1024;

namespace detail {

// The owner's destructor. Views live and die under the interpreter lock, so the last one frees
// the records with the lock held; a large record lets other threads run meanwhile, as it holds
// nothing Python owns. The owner's context holds the count of paragraphs or cells.
template <class Records>
void free_owned_records(PyObject* owner) {
  const auto* records = static_cast<const Records*>(PyCapsule_GetPointer(owner, nullptr));
  const auto count = reinterpret_cast<std::uintptr_t>(PyCapsule_GetContext(owner));
  if (count < kUnlockedFreeMinimum) {
    delete records;
    return;
  }
  InterpreterLockRelease unlocked;
  delete records;
}

}  // namespace detail

// A new owner of `records`, which hold `count` paragraphs or cells; null with a Python error set
// (and the records freed) on failure. Views point into the records and keep the owner alive,
// so no atomic count is taken per view. Call with the interpreter lock held.
template <class Records>
PyObject* records_owner(std::unique_ptr<Records> records, std::size_t count) {
  PyObject* owner = PyCapsule_New(records.get(), nullptr, detail::free_owned_records<Records>);
  if (owner == nullptr) return nullptr;
  records.release();
  if (PyCapsule_SetContext(owner, reinterpret_cast<void*>(static_cast<std::uintptr_t>(count))) != 0) {
    Py_DECREF(owner);
    return nullptr;
  }
  return owner;
}

}  // namespace qo::python
