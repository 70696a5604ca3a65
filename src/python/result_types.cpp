// Layout and Png: what layout and rendering hand back, as values, dictionaries and files.
#include <new>
#include <string>

#include "python/argument_binder.h"
#include "python/class_types.h"
#include "python/conversions.h"
#include "python/exception_guard.h"
#include "python/json_bridge.h"
#include "python/os_files.h"
#include "python/result_objects.h"

namespace qo::python {
namespace {

// The data sits behind a pointer because the interpreter allocates the object as zeroed memory and
// runs no C++ constructor on it, so a string or vector placed here directly would never be
// constructed.
template <class Data>
struct ResultObject {
  PyObject_HEAD
  Data* data;
};

// The cast is unchecked: Data must be the type the object's class was made for. layout_of and
// png_of fix that type for the functions of each class.
template <class Data>
const Data& result_data(PyObject* self) {
  return *reinterpret_cast<ResultObject<Data>*>(self)->data;
}

// Moves the data to the heap before the Python object is made, so an object that exists has its
// data and the readers need no null check. The argument must be an rvalue, since Data would
// otherwise be deduced as a reference.
template <class Data>
PyObject* wrap_result(ClassId id, Data&& data) {
  auto* owned = new (std::nothrow) Data(std::move(data));
  if (owned == nullptr) return PyErr_NoMemory();
  PyTypeObject* type = class_type(id);
  // Allocating directly bypasses the type call, which Py_TPFLAGS_DISALLOW_INSTANTIATION refuses to
  // Python code.
  PyObject* self = type ? PyType_GenericAlloc(type, 0) : nullptr;
  if (self == nullptr) {
    // No object has taken the data over yet, so dealloc_result will not run for it.
    delete owned;
    return nullptr;
  }
  reinterpret_cast<ResultObject<Data>*>(self)->data = owned;
  return self;
}

template <class Data>
void dealloc_result(PyObject* self) {
  // The data goes first, because free_instance gives up the object that holds the pointer to it.
  delete reinterpret_cast<ResultObject<Data>*>(self)->data;
  free_instance(self);
}

// Shared by both write methods; its single entry matches their one-element bound arrays.
constexpr Parameter kResultWriteParameters[] = {{"path", false, true}};
constexpr int kResultArgs = METH_VARARGS | METH_KEYWORDS;
constexpr unsigned kResultFlags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION;

// Lets a function of three arguments stand in a method table whose field is typed for two. The
// entry must carry kResultArgs, so that the interpreter passes the keyword argument too.
template <class Function>
PyCFunction result_cfunction(Function function) {
  return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

// Layout.

const LayoutData& layout_of(PyObject* self) { return result_data<LayoutData>(self); }

PyObject* layout_pages(PyObject* self, void*) { return to_py_u64(layout_of(self).pages); }
PyObject* layout_json(PyObject* self, void*) { return to_py(layout_of(self).json); }
// A full copy at every access, so no two readers share one object.
PyObject* layout_display_list(PyObject* self, void*) { return wrap_display_list(layout_of(self).display); }
// Parses the stored text at each call; no parsed form is kept on the object.
PyObject* layout_to_dict(PyObject* self, PyObject*) { return json_loads(layout_of(self).json); }

PyObject* layout_write(PyObject* self, PyObject* args, PyObject* kwargs) {
  PyObject* bound[1];
  if (!bind_arguments("write", args, kwargs, kResultWriteParameters, bound)) return nullptr;
  return write_file_argument("write", bound[0], layout_of(self).json);
}

// This also decides truth, as there is no nb_bool slot: a layout of 0 pages is false.
Py_ssize_t layout_length(PyObject* self) { return static_cast<Py_ssize_t>(layout_of(self).pages); }

// A layout of 3 pages shows as Layout(pages=3).
PyObject* layout_repr(PyObject* self) {
  return to_py("Layout(pages=" + std::to_string(layout_of(self).pages) + ")");
}

// to_dict takes no arguments and already has the two-parameter signature of PyCFunction, so unlike
// write it needs no result_cfunction.
PyMethodDef layout_methods[] = {
    {"to_dict", QO_GUARDED(layout_to_dict), METH_NOARGS, "to_dict($self)\n--\n\n"},
    {"write", result_cfunction(QO_GUARDED(layout_write)), kResultArgs, "write($self, path)\n--\n\n"},
    {nullptr, nullptr, 0, nullptr}};

// The setters are null, so assigning to any of these attributes raises AttributeError and the
// result stays as it was made.
PyGetSetDef layout_getset[] = {
    {"pages", QO_GUARDED(layout_pages), nullptr, nullptr, nullptr},
    {"display_list", QO_GUARDED(layout_display_list), nullptr, nullptr, nullptr},
    {"json", QO_GUARDED(layout_json), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr}};

PyType_Slot layout_slots[] = {
    {Py_tp_doc, const_cast<char*>("A paginated document: the page boxes plus the display list that paints them.")},
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_result<LayoutData>)},
    {Py_tp_repr, reinterpret_cast<void*>(QO_GUARDED(layout_repr))},
    {Py_tp_getset, layout_getset},
    {Py_tp_methods, layout_methods},
    {Py_mp_length, reinterpret_cast<void*>(QO_GUARDED(layout_length))},
    {0, nullptr}};

// Each instance takes the object header plus one pointer, whatever the size of the layout.
PyType_Spec layout_spec = {"quillorchard_docx.Layout", static_cast<int>(sizeof(ResultObject<LayoutData>)), 0,
                           kResultFlags, layout_slots};

// Png.

const PngData& png_of(PyObject* self) { return result_data<PngData>(self); }

// Shows the bytes as characters without copying them; the view is valid only while the object that
// owns the data lives.
std::string_view png_text(const PngData& data) {
  return {reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size()};
}

// Copies the image into a new bytes object at each access. An empty image gives b"", as a size of
// 0 makes the pointer irrelevant.
PyObject* png_bytes(PyObject* self, void*) {
  const std::string_view bytes = png_text(png_of(self));
  return PyBytes_FromStringAndSize(bytes.data(), static_cast<Py_ssize_t>(bytes.size()));
}

PyObject* png_skipped_images(PyObject* self, void*) { return to_py_u64(png_of(self).skipped_images); }

PyObject* png_write(PyObject* self, PyObject* args, PyObject* kwargs) {
  PyObject* bound[1];
  if (!bind_arguments("write", args, kwargs, kResultWriteParameters, bound)) return nullptr;
  return write_file_argument("write", bound[0], png_text(png_of(self)));
}

Py_ssize_t png_length(PyObject* self) { return static_cast<Py_ssize_t>(png_of(self).bytes.size()); }

// An image of 2048 bytes with 1 skipped image shows as Png(bytes=2048, skipped_images=1).
PyObject* png_repr(PyObject* self) {
  const PngData& data = png_of(self);
  return to_py("Png(bytes=" + std::to_string(data.bytes.size()) +
               ", skipped_images=" + std::to_string(data.skipped_images) + ")");
}

PyMethodDef png_methods[] = {
    {"write", result_cfunction(QO_GUARDED(png_write)), kResultArgs, "write($self, path)\n--\n\n"},
    {nullptr, nullptr, 0, nullptr}};

PyGetSetDef png_getset[] = {
    {"skipped_images", QO_GUARDED(png_skipped_images), nullptr, nullptr, nullptr},
    {"bytes", QO_GUARDED(png_bytes), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr}};

PyType_Slot png_slots[] = {
    {Py_tp_doc, const_cast<char*>("One rasterized page. `skipped_images` counts the image references the\n"
                                  "backend could not resolve and left undrawn.")},
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_result<PngData>)},
    {Py_tp_repr, reinterpret_cast<void*>(QO_GUARDED(png_repr))},
    {Py_tp_getset, png_getset},
    {Py_tp_methods, png_methods},
    {Py_mp_length, reinterpret_cast<void*>(QO_GUARDED(png_length))},
    {0, nullptr}};

PyType_Spec png_spec = {"quillorchard_docx.Png", static_cast<int>(sizeof(ResultObject<PngData>)), 0,
                        kResultFlags, png_slots};

}  // namespace

// Taken by value and moved on, so a caller that moves its data in pays for no copy of the texts or
// bytes.
PyObject* wrap_layout(LayoutData data) { return wrap_result(ClassId::Layout, std::move(data)); }
PyObject* wrap_png(PngData data) { return wrap_result(ClassId::Png, std::move(data)); }

PyType_Spec& layout_type_spec() { return layout_spec; }
PyType_Spec& png_type_spec() { return png_spec; }

}  // namespace qo::python
