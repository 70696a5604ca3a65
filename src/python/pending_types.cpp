// Classes whose behaviour a later release fills in: Layout and Png. Their
// member tables are published now; every member reports that it is not available yet.
#include "python/class_types.h"

namespace qo::python {
namespace {

struct PendingObject {
  PyObject_HEAD
};

// The lambda captures nothing, as a string literal needs no capture, so the unary plus can turn it
// into a plain function pointer. The null setter makes the attribute read-only.
#define QO_PENDING_GETTER(name) \
  {name, +[](PyObject*, void*) -> PyObject* { return not_available(name); }, nullptr, nullptr, nullptr}
// The function takes three arguments and PyCFunction two, so the cast goes through void (*)(). The
// flags must include METH_KEYWORDS, or the interpreter would call it with the wrong number of
// arguments.
#define QO_PENDING_METHOD(name, flags, doc) \
  {name, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(+[](PyObject*, PyObject*, PyObject*) -> PyObject* { return not_available(name); })), flags, doc}

constexpr int kArgs = METH_VARARGS | METH_KEYWORDS;

PyObject* pending_repr(PyObject* self) {
  (void)self;
  return not_available("__repr__");
}
// A length slot reports a raised exception by returning -1, so the return value of not_available
// is dropped here and only the error it sets matters.
Py_ssize_t pending_length(PyObject* self) {
  (void)self;
  not_available("__len__");
  return -1;
}

PyGetSetDef layout_getset[] = {
    QO_PENDING_GETTER("pages"), QO_PENDING_GETTER("display_list"), QO_PENDING_GETTER("json"),
    {nullptr, nullptr, nullptr, nullptr, nullptr}};
// The interpreter takes the text before the -- line as __text_signature__, which lets help() show
// the parameters.
PyMethodDef layout_methods[] = {
    QO_PENDING_METHOD("to_dict", kArgs, "to_dict($self)\n--\n\n"),
    QO_PENDING_METHOD("write", kArgs, "write($self, path)\n--\n\n"),
    {nullptr, nullptr, 0, nullptr}};

PyGetSetDef png_getset[] = {
    QO_PENDING_GETTER("skipped_images"), QO_PENDING_GETTER("bytes"),
    {nullptr, nullptr, nullptr, nullptr, nullptr}};
PyMethodDef png_methods[] = {
    QO_PENDING_METHOD("write", kArgs, "write($self, path)\n--\n\n"),
    {nullptr, nullptr, 0, nullptr}};

#undef QO_PENDING_GETTER
#undef QO_PENDING_METHOD

void dealloc_pending(PyObject* self) { free_instance(self); }

// Calling either class raises TypeError, and without Py_TPFLAGS_BASETYPE neither can be
// subclassed.
constexpr unsigned kFlags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION;
#define QO_COMMON_SLOTS                                                \
  {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_pending)},           \
  {Py_tp_repr, reinterpret_cast<void*>(pending_repr)}

// With no nb_bool slot, truth testing falls back on the length slot, so bool() of an instance
// raises just as len() does.
PyType_Slot layout_slots[] = {
    {Py_tp_doc, const_cast<char*>(
                    "A paginated document: the page boxes plus the display list that paints them.")},
    QO_COMMON_SLOTS, {Py_tp_getset, layout_getset}, {Py_tp_methods, layout_methods},
    {Py_mp_length, reinterpret_cast<void*>(pending_length)}, {0, nullptr}};
PyType_Slot png_slots[] = {
    {Py_tp_doc, const_cast<char*>(
                    "One rasterized page. `skipped_images` counts the image references the\n"
                    "backend could not resolve and left undrawn.")},
    QO_COMMON_SLOTS, {Py_tp_getset, png_getset}, {Py_tp_methods, png_methods},
    {Py_mp_length, reinterpret_cast<void*>(pending_length)}, {0, nullptr}};
#undef QO_COMMON_SLOTS

constexpr int kSize = static_cast<int>(sizeof(PendingObject));

PyType_Spec pending_specs[] = {
    {"quillorchard_docx.Layout", kSize, 0, kFlags, layout_slots},
    {"quillorchard_docx.Png", kSize, 0, kFlags, png_slots},
};

}  // namespace

// Picks by position in pending_specs, so the order there matters. Any id other than Layout yields
// the Png spec.
PyType_Spec& pending_type_spec(ClassId id) {
  if (id == ClassId::Layout) return pending_specs[0];
  return pending_specs[1];
}

}  // namespace qo::python
