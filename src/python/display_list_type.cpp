// DisplayList: adopting a display list from JSON text and handing it out as text, a dictionary
// or a file.
#include <cassert>
#include <cmath>
#include <new>
#include <string>

#include "layout/display_list/display_list_json.h"
#include "python/argument_binder.h"
#include "python/class_types.h"
#include "python/conversions.h"
#include "python/exception_guard.h"
#include "python/display_list_object.h"
#include "python/json_bridge.h"
#include "python/interpreter_lock.h"
#include "python/os_files.h"
#include "python/py_ref.h"

namespace qo::python {
namespace {

using Held = DisplayListData;

// The instance owns what its one pointer leads to. The value and its JSON text are set before the
// object is handed out and no method here changes them afterwards, so the two stay in step.
struct DisplayListObject {
  PyObject_HEAD
  Held* held;
};

const Held& held_of(PyObject* self) { return *reinterpret_cast<DisplayListObject*>(self)->held; }

// Takes ownership of held on every path, freeing it when no object can be made, so callers must
// not touch it afterwards. The allocation takes a reference to the heap type, which free_instance
// gives back.
PyObject* display_list_type_wrap(Held* held) {
  PyTypeObject* type = class_type(ClassId::DisplayList);
  if (type == nullptr) {
    delete held;
    return nullptr;
  }
  PyObject* self = PyType_GenericAlloc(type, 0);
  if (self == nullptr) {
    delete held;
    return nullptr;
  }
  reinterpret_cast<DisplayListObject*>(self)->held = held;
  return self;
}

void dealloc(PyObject* self) {
  // The data goes first, while self can still be read.
  delete reinterpret_cast<DisplayListObject*>(self)->held;
  free_instance(self);
}

// Called from the assertion in make_display_list, so it goes unused where assertions are compiled
// out. It examines glyph runs alone: their size and each glyph's x, y and advance.
[[maybe_unused]] bool finite_glyphs(const display::DisplayList& value) {
  for (const auto& page : value.pages)
    for (const auto& primitive : page.primitives)
      if (const auto* run = std::get_if<display::GlyphRunPrimitive>(&primitive)) {
        if (!std::isfinite(run->size)) return false;
        for (const auto& glyph : run->glyphs)
          if (!std::isfinite(glyph.x) || !std::isfinite(glyph.y) || !std::isfinite(glyph.advance)) return false;
      }
  return true;
}

constexpr Parameter kFromJsonParameters[] = {{"text", false, true}};
constexpr Parameter kWriteParameters[] = {{"path", false, true}};

PyObject* from_json(PyObject*, PyObject* args, PyObject* kwargs) {
  PyObject* bound[1];
  if (!bind_arguments("from_json", args, kwargs, kFromJsonParameters, bound)) return nullptr;
  if (!PyUnicode_Check(bound[0])) {
    argument_type_error("from_json", "text", "str", bound[0]);
    return nullptr;
  }
  const auto text = utf8_of(bound[0]);  // a lone surrogate raises its UnicodeEncodeError
  if (!text) return nullptr;
  Held* held = new (std::nothrow) Held;
  if (held == nullptr) return PyErr_NoMemory();
  std::string error;
  {
    // Parsing and writing touch no Python object, so other threads may run meanwhile. The error is
    // kept as a string because raising it needs the lock, which is taken back at the end of this
    // block.
    InterpreterLockRelease unlocked;
    auto read = display::read_display_list(*text);
    if (read) {
      held->value = std::move(*read);
      // The text is written anew from the parsed value instead of keeping the caller's, so json,
      // to_dict and write give the engine's own form, whatever spacing the input had.
      held->text = display::write_display_list(held->value);
    } else {
      error = read.error().display();
    }
  }
  if (!error.empty()) {
    // No Python object owns held yet, so it must be freed here.
    delete held;
    PyErr_Format(PyExc_ValueError, "invalid display list: %s", error.c_str());
    return nullptr;
  }
  return display_list_type_wrap(held);
}

PyObject* to_dict(PyObject* self, PyObject*) { return json_loads(held_of(self).text); }

PyObject* write(PyObject* self, PyObject* args, PyObject* kwargs) {
  PyObject* bound[1];
  if (!bind_arguments("write", args, kwargs, kWriteParameters, bound)) return nullptr;
  return write_file_argument("write", bound[0], held_of(self).text);
}

PyObject* get_json(PyObject* self, void*) { return to_py(held_of(self).text); }

PyObject* get_contract_version(PyObject* self, void*) {
  const auto& version = held_of(self).value.contract_version;
  if (!version) Py_RETURN_NONE;
  return PyLong_FromUnsignedLong(*version);
}

std::size_t primitive_count(const display::DisplayList& value) {
  std::size_t count = 0;
  for (const auto& page : value.pages) count += page.primitives.size();
  return count;
}

PyObject* get_primitives(PyObject* self, void*) {
  return PyLong_FromSize_t(primitive_count(held_of(self).value));
}

// Counts pages, not primitives. As the type has no separate truth slot, a list without pages is
// also false in a Python condition.
Py_ssize_t length(PyObject* self) { return static_cast<Py_ssize_t>(held_of(self).value.pages.size()); }

PyObject* repr(PyObject* self) {
  const auto& value = held_of(self).value;
  const std::string text = "DisplayList(pages=" + std::to_string(value.pages.size()) +
                           ", primitives=" + std::to_string(primitive_count(value)) + ")";
  return to_py(text);
}

// With these flags Python calls from_json and write with a third argument for the keywords. The
// casts in the table below merely fit them into its two-argument pointer type, so flags and
// signatures must change together.
constexpr int kDisplayListTypeArgs = METH_VARARGS | METH_KEYWORDS;

PyMethodDef methods[] = {
    {"from_json", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(QO_GUARDED(from_json))), kDisplayListTypeArgs | METH_STATIC,
     "from_json(text)\n--\n\n"
     "Adopt a display list produced elsewhere, so it can be rasterized here."},
    {"to_dict", QO_GUARDED(to_dict), METH_NOARGS,
     "to_dict($self)\n--\n\n"},
    {"write", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(QO_GUARDED(write))), kDisplayListTypeArgs,
     "write($self, path)\n--\n\n"},
    {nullptr, nullptr, 0, nullptr}};

PyGetSetDef getset[] = {
    {"contract_version", QO_GUARDED(get_contract_version), nullptr, nullptr, nullptr},
    {"json", QO_GUARDED(get_json), nullptr, nullptr, nullptr},
    {"primitives", QO_GUARDED(get_primitives), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr}};

PyType_Slot slots[] = {
    {Py_tp_doc, const_cast<char*>("A paginated document as the renderer's drawing contract.")},
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc)},
    {Py_tp_repr, reinterpret_cast<void*>(QO_GUARDED(repr))},
    {Py_tp_getset, getset},
    {Py_tp_methods, methods},
    {Py_mp_length, reinterpret_cast<void*>(QO_GUARDED(length))},
    {0, nullptr}};

// Python code cannot call the type to make an instance. Objects come from display_list_type_wrap,
// which sets held before returning; without that, held_of would follow a null pointer.
PyType_Spec display_list_spec = {"quillorchard_docx.DisplayList", static_cast<int>(sizeof(DisplayListObject)), 0,
                    Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION, slots};

}  // namespace

PyObject* make_display_list(display::DisplayList&& value) {
  assert(finite_glyphs(value));
  Held* held = new (std::nothrow) Held;
  if (held == nullptr) return PyErr_NoMemory();
  held->value = std::move(value);
  // The text must be written from held->value, since value has been moved from by now.
  held->text = display::write_display_list(held->value);
  return display_list_type_wrap(held);
}

// Nothing here compares the two members, so the caller must pass text that was written from this
// same value.
PyObject* wrap_display_list(DisplayListData data) {
  Held* held = new (std::nothrow) Held(std::move(data));
  if (held == nullptr) return PyErr_NoMemory();
  return display_list_type_wrap(held);
}

// The pointer leads into the object and lasts as long as the caller keeps a reference to it. For
// an object of another type null comes back without a Python error set.
const display::DisplayList* display_list_of(PyObject* object) {
  PyTypeObject* type = class_type(ClassId::DisplayList);
  if (type == nullptr || !PyObject_TypeCheck(object, type)) return nullptr;
  return &held_of(object).value;
}

PyType_Spec& display_list_type_spec() { return display_list_spec; }

}  // namespace qo::python
