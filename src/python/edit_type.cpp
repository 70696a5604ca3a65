// The Edit class: what replace_text touched, copied from the engine's report.
#include "python/edit_object.h"

#include <string>

#include "common/json/error.h"
#include "python/conversions.h"
#include "python/exception_guard.h"

namespace qo::python {
namespace {

// PyObject_HEAD comes first so that a PyObject pointer can be cast to this type. The record sits
// behind a pointer because the interpreter allocates the object as raw memory and runs no C++
// constructor or destructor for its fields.
struct EditObject {
  PyObject_HEAD
  EditView* record;
};

// Valid only after wrap_edit has stored the record, since the pointer is followed unchecked.
const EditView& edit_record_of(PyObject* self) { return *reinterpret_cast<EditObject*>(self)->record; }

void dealloc_edit(PyObject* self) {
  delete reinterpret_cast<EditObject*>(self)->record;
  free_instance(self);
}

// Tests whether an offset is present, not its value: offset 0 gives the int 0, and only an absent
// one gives None.
PyObject* offset_or_none(const std::optional<std::uint32_t>& offset) {
  if (!offset) Py_RETURN_NONE;
  return to_py_u64(*offset);
}

// The unary plus turns the captureless lambda into a plain function pointer, the form Guarded
// needs as its template argument. `expr` is evaluated with the record in scope as `r`.
#define QO_EDIT_GETTER(expr)                                \
  QO_GUARDED(+[](PyObject* self, void*) -> PyObject* {     \
    const EditView& r = edit_record_of(self);                   \
    return expr;                                           \
  })

// The null after each getter is the missing setter, which makes the attributes read-only.
PyGetSetDef edit_getset[] = {
    {"para_id", QO_EDIT_GETTER(to_py(r.para_id)), nullptr, nullptr, nullptr},
    {"story", QO_EDIT_GETTER(to_py(r.story)), nullptr, nullptr, nullptr},
    {"start", QO_EDIT_GETTER(offset_or_none(r.start)), nullptr, nullptr, nullptr},
    {"end", QO_EDIT_GETTER(offset_or_none(r.end)), nullptr, nullptr, nullptr},
    {"new_para_ids", QO_EDIT_GETTER(to_py(r.new_para_ids)), nullptr, nullptr, nullptr},
    {"revision_ids", QO_EDIT_GETTER(to_py(r.revision_ids)), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};
#undef QO_EDIT_GETTER

std::string offset_text(const std::optional<std::uint32_t>& offset) {
  return offset ? std::to_string(*offset) : "None";
}

PyObject* edit_repr(PyObject* self) {
  const EditView& r = edit_record_of(self);
  // An edit without a paragraph ID that covers offsets 3 to 7 reads `Edit(para_id=None, start=3,
  // end=7)`; the story and the two ID lists are left out.
  return to_py("Edit(para_id=" + (r.para_id ? json::quoted_debug_text(*r.para_id) : std::string("None")) +
               ", start=" + offset_text(r.start) + ", end=" + offset_text(r.end) + ")");
}

PyType_Slot edit_slots[] = {
    {Py_tp_doc, const_cast<char*>(
                    "What an edit touched. Offsets are UTF-16 code units inside the paragraph.")},
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_edit)},
    {Py_tp_repr, reinterpret_cast<void*>(QO_GUARDED(edit_repr))},
    {Py_tp_getset, edit_getset},
    {0, nullptr}};

PyType_Spec edit_spec = {"quillorchard_docx.Edit", static_cast<int>(sizeof(EditObject)), 0,
                         Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION, edit_slots};

}  // namespace

PyType_Spec& edit_type_spec() { return edit_spec; }

PyObject* wrap_edit(EditView record) {
  PyTypeObject* type = class_type(ClassId::Edit);
  if (type == nullptr) return nullptr;
  PyObject* self = PyType_GenericAlloc(type, 0);
  if (self == nullptr) return nullptr;
  reinterpret_cast<EditObject*>(self)->record = new EditView(std::move(record));
  return self;
}

EditView edit_view(edit::EditRecord record) {
  EditView view;
  view.new_para_ids = std::move(record.new_para_ids);
  view.revision_ids = std::move(record.revision_ids);
  // The paragraph and story come from the start position alone; the end position contributes only
  // its offset.
  view.para_id = std::move(record.start.para_id);
  view.story = std::move(record.start.story);
  view.start = record.start.offset;
  view.end = record.end.offset;
  return view;
}

}  // namespace qo::python
