#pragma once
// The DisplayList class: an immutable display list with the JSON text written from it.
#include <Python.h>

#include <string>

#include "layout/display_list/display_list.h"

namespace qo::python {

// What a DisplayList owns: the list and the JSON text written from it.
struct DisplayListData {
  display::DisplayList value;
  std::string text;
};

// A new DisplayList owning `data`.
PyObject* wrap_display_list(DisplayListData data);

// A new DisplayList holding `value` and its text, written now. The value's doubles must be
// finite: a non-finite one would be written as null and not read back.
PyObject* make_display_list(display::DisplayList&& value);

// The list held by a DisplayList; null when `object` is not one.
const display::DisplayList* display_list_of(PyObject* object);

}  // namespace qo::python
