#pragma once
// The Layout and Png classes: immutable results that own all they hold.
#include <Python.h>

#include <cstdint>
#include <string>
#include <vector>

#include "python/display_list_object.h"

namespace qo::python {

struct LayoutData {
  std::string json;  // the layout result's text
  DisplayListData display;
  std::uint64_t pages = 0;
};

struct PngData {
  std::vector<std::uint8_t> bytes;
  std::uint64_t skipped_images = 0;
};

// New instances owning `data`; null with a Python error set on failure.
PyObject* wrap_layout(LayoutData data);
PyObject* wrap_png(PngData data);

}  // namespace qo::python
