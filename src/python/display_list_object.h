#pragma once
// The DisplayList class: an immutable display list with the JSON text written from it.
#include <Python.h>

#include "layout/display_list/display_list.h"

namespace qo::python {

// A new DisplayList holding `value` and its text, written now. The value's doubles must be
// finite: a non-finite one would be written as null and not read back.
PyObject* make_display_list(display::DisplayList&& value);

}  // namespace qo::python
