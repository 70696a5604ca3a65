/*
 * Builds the module's Python classes and exceptions on demand and hands out borrowed pointers from
 * two process-wide tables. The tables are indexed by the numeric value of the ids, so the order of
 * their entries must match the enums. After a failed creation the slot stays null and the next
 * request tries again. Callers must hold the interpreter lock, which is what guards the tables.
 */
#include "python/class_types.h"

#include <array>

namespace qo::python {
namespace {

struct ExceptionInfo {
  const char* dotted_name;
  const char* doc;
  ExceptionId base;  // DocxError's own entry names itself: its base is Exception
};

constexpr std::array<ExceptionInfo, kExceptionCount> kExceptions = {{
    {"_quillorchard_docx.DocxError", "Base class for every error raised by the engine.",
     ExceptionId::DocxError},
    {"_quillorchard_docx.ParseError", "The document could not be read.", ExceptionId::DocxError},
    {"_quillorchard_docx.EditError", "The engine rejected an edit.", ExceptionId::DocxError},
    {"_quillorchard_docx.UnsupportedEditError", "The engine cannot rewrite this paragraph yet.",
     ExceptionId::EditError},
    {"_quillorchard_docx.LayoutError", "Pagination or display-list construction failed.",
     ExceptionId::DocxError},
    {"_quillorchard_docx.RenderError", "Rasterization failed or exceeded a resource limit.",
     ExceptionId::DocxError},
    {"_quillorchard_docx.ExportError",
     "The engine refused a structured export's or a content-control listing's options.",
     ExceptionId::DocxError},
}};

constexpr std::array<const char*, kClassCount> kClassNames = {
    "Document", "Paragraph", "TextRun", "Table", "TableRow", "TableCell", "Section",
    "HeaderFooter", "Structure", "Edit", "Layout", "DisplayList", "Png",
};

// Created under the interpreter lock, which no creation gives up, so one creation per process.
PyObject* exception_types[kExceptionCount] = {};
PyObject* class_types[kClassCount] = {};

PyType_Spec& spec_of(ClassId id) {
  if (id == ClassId::Document) return document_type_spec();
  // Document is 0 and Paragraph to Structure are 1 to 8, so after the test above this comparison
  // covers the eight view classes. An id inserted among them would be routed to the view specs.
  if (static_cast<int>(id) <= static_cast<int>(ClassId::Structure)) return view_type_spec(id);
  if (id == ClassId::DisplayList) return display_list_type_spec();
  if (id == ClassId::Edit) return edit_type_spec();
  if (id == ClassId::Layout) return layout_type_spec();
  return png_type_spec();
}

}  // namespace

const char* class_short_name(ClassId id) { return kClassNames[static_cast<std::size_t>(id)]; }

const char* exception_short_name(ExceptionId id) {
  const char* dotted = kExceptions[static_cast<std::size_t>(id)].dotted_name;
  // sizeof counts the closing zero byte, so 20 - 1 skips the 19 characters of the prefix:
  // "_quillorchard_docx.EditError" yields "EditError".
  return dotted + sizeof("_quillorchard_docx.") - 1;
}

PyObject* exception_type(ExceptionId id) {
  auto& slot = exception_types[static_cast<std::size_t>(id)];
  if (slot != nullptr) return slot;
  const auto& info = kExceptions[static_cast<std::size_t>(id)];
  PyObject* base = PyExc_Exception;
  if (info.base != id) {
    // The base is created first, by recursion: UnsupportedEditError asks for EditError, which asks
    // for DocxError, whose entry names itself and so ends the chain at Exception.
    base = exception_type(info.base);
    if (base == nullptr) return nullptr;
  }
  slot = PyErr_NewExceptionWithDoc(info.dotted_name, info.doc, base, nullptr);
  return slot;
}

PyTypeObject* class_type(ClassId id) {
  auto& slot = class_types[static_cast<std::size_t>(id)];
  if (slot == nullptr) slot = PyType_FromSpec(&spec_of(id));
  return reinterpret_cast<PyTypeObject*>(slot);
}

void free_instance(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  auto free = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
  free(self);
  // An instance of a heap type owns a reference to its type. It is dropped through the pointer
  // saved above, because self can no longer be read.
  Py_DECREF(type);
}

}  // namespace qo::python
