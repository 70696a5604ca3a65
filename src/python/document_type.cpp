// The Document class: its method table, slots and lifetime.
#include <new>

#include "python/class_types.h"
#include "python/document_object.h"
#include "python/exception_guard.h"
#include "python/interpreter_lock.h"

namespace qo::python {
namespace {

// The engine's document holds no Python object, so it is freed with the interpreter lock released:
// freeing a large model takes a while, and other threads run meanwhile.
void dealloc_document(PyObject* self) {
  {
    // The inner braces matter: the lock has to be back before Py_XDECREF below, which may run the
    // destructor of a Python object.
    InterpreterLockRelease unlocked;
    // The reference count has reached zero, so no other thread can reach this object while the
    // lock is released.
    delete as_document(self)->state;
  }
  // Only once the state that views its bytes is gone.
  Py_XDECREF(as_document(self)->package_owner);
  // Allocated with plain `new` in wrap_document, so it is deleted here and not left to
  // free_instance.
  delete as_document(self)->borrows;
  free_instance(self);
}

// Fits a function taking keywords, which has three parameters, into the two-parameter pointer type
// of PyMethodDef. The METH_KEYWORDS flag tells the interpreter to call it with all three, so an
// entry using this cast must carry that flag.
template <class Function>
PyCFunction cfunction(Function function) {
  // The step through `void (*)()` keeps compilers from warning about a cast between incompatible
  // function types.
  return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

// Entries with METH_NOARGS already have the shape of a PyCFunction and skip the cast; those with
// METH_KEYWORDS go through cfunction. Every function is wrapped in QO_GUARDED, so a C++ exception
// becomes a Python one. A docstring's first line followed by `--` and a blank line is what CPython
// reads as the text signature, so it must agree with the parameters the function binds.
// METH_STATIC makes `open` and `open_path` callable on the class, without an instance. The null
// entry ends the table.
PyMethodDef document_methods[] = {
    {"open", cfunction(QO_GUARDED(document_open)), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
     "open(data, *, limits=None)\n--\n\n"},
    {"open_path", cfunction(QO_GUARDED(document_open_path)), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
     "open_path(path, *, limits=None)\n--\n\n"},
    {"structure", QO_GUARDED(document_structure), METH_NOARGS, "structure($self)\n--\n\n"},
    {"paragraphs", QO_GUARDED(document_paragraphs), METH_NOARGS,
     "paragraphs($self)\n--\n\n"
     "Every paragraph in the body, table cells and content controls included."},
    {"tables", QO_GUARDED(document_tables), METH_NOARGS, "tables($self)\n--\n\n"},
    {"sections", QO_GUARDED(document_sections), METH_NOARGS,
     "sections($self)\n--\n\n"
     "The body's sections in order. A body without a final `w:sectPr` ends in\n"
     "a section read with the defaults: 12240 x 15840 twips, portrait, margins\n"
     "of 1440. A `w:sectPr` reads only what it states."},
    {"headers", QO_GUARDED(document_headers), METH_NOARGS, "headers($self)\n--\n\n"},
    {"footers", QO_GUARDED(document_footers), METH_NOARGS, "footers($self)\n--\n\n"},
    {"paragraph", cfunction(QO_GUARDED(document_paragraph)), METH_VARARGS | METH_KEYWORDS,
     "paragraph($self, paragraph)\n--\n\nOne paragraph by ID or by index into the body."},
    {"replace_text", cfunction(QO_GUARDED(document_replace_text)), METH_VARARGS | METH_KEYWORDS,
     "replace_text($self, para_id, text)\n--\n\n"
     "Rewrite one paragraph's text, keeping its style and run formatting.\n\n"
     "Raises `KeyError` for an unknown ID and `UnsupportedEditError` for a\n"
     "paragraph the engine cannot rebuild from a single run."},
    {"export_structured", cfunction(QO_GUARDED(document_export_structured)), METH_VARARGS | METH_KEYWORDS,
     "export_structured($self, *, revision_view, stories=None, include_formatting=True, "
     "max_blocks=10000, max_bytes=8388608)\n--\n\n"
     "Export the document as read-only structured content: a dict with the\n"
     "camelCase `schemaVersion: 1` schema, anchors scoped to this snapshot.\n\n"
     "Raises `ExportError` when the options are unusable (a limit out of range\n"
     "or no stories selected); its `failure` is the refusal as a dict."},
    {"export_markdown", cfunction(QO_GUARDED(document_export_markdown)), METH_VARARGS | METH_KEYWORDS,
     "export_markdown($self, *, revision_view, stories=None, include_formatting=True, "
     "max_blocks=10000, max_bytes=8388608)\n--\n\n"
     "`export_structured` rendered as Markdown: `{\"markdown\", \"anchors\",\n"
     "\"diagnostics\", \"truncated\"}`. Markdown keeps no page layout."},
    {"list_content_controls", cfunction(QO_GUARDED(document_list_content_controls)), METH_VARARGS | METH_KEYWORDS,
     "list_content_controls($self, *, stories=None, max_controls=10000, max_bytes=8388608)\n--\n\n"
     "The content controls of the current model in document order, as the\n"
     "camelCase snapshot dict. Ids and anchors address this snapshot."},
    {"find_content_controls", cfunction(QO_GUARDED(document_find_content_controls)), METH_VARARGS | METH_KEYWORDS,
     "find_content_controls($self, query, *, stories=None, max_controls=10000, max_bytes=8388608)\n--\n\n"
     "The same dict as `list_content_controls`, restricted to the controls\n"
     "matching `query` exactly: `{\"kind\": \"id\", \"controlId\": ...}`,\n"
     "`{\"kind\": \"tag\", \"tag\": ...}`, `{\"kind\": \"ooxmlId\", \"ooxmlId\": ...}` or\n"
     "`{\"kind\": \"alias\", \"alias\": ...}`, each value a str as the listing gives\n"
     "it (an `ooxmlId` is the control's `w:id` as a decimal number).\n"
     "Raises `ValueError` \"invalid query: ...\" for any other query, then as\n"
     "`list_content_controls`."},
    {"layout", cfunction(QO_GUARDED(document_layout)), METH_VARARGS | METH_KEYWORDS,
     "layout($self, input)\n--\n\n"
     "Paginate a `{\"measured\": [...], \"options\": {...}}` envelope.\n\n"
     "The engine paginates blocks that were already measured; it does not\n"
     "measure them, so the envelope carries the metrics."},
    {"register_font", cfunction(QO_GUARDED(document_register_font)), METH_VARARGS | METH_KEYWORDS,
     "register_font($self, family, data, *, bold=False, italic=False)\n--\n\n"
     "Register a face for rasterization. No face is embedded in the wheel, so\n"
     "text paints only in families registered here."},
    {"register_image", cfunction(QO_GUARDED(document_register_image)), METH_VARARGS | METH_KEYWORDS,
     "register_image($self, rel_id, data, *, scope=\"body\", part=None)\n--\n\n"
     "Supply the bytes behind one relationship id the display list left\n"
     "unresolved, scoped to the part that owns the id."},
    {"render_png", cfunction(QO_GUARDED(document_render_png)), METH_VARARGS | METH_KEYWORDS,
     "render_png($self, display_list, page=0)\n--\n\n"
     "Rasterize one display-list page to deterministic PNG bytes."},
    {"save", cfunction(QO_GUARDED(document_save)), METH_VARARGS | METH_KEYWORDS,
     "save($self, *, now=None, update_modified_date=False, modified_by=None)\n--\n\n"},
    {"save_path", cfunction(QO_GUARDED(document_save_path)), METH_VARARGS | METH_KEYWORDS,
     "save_path($self, path, *, now=None, update_modified_date=False, modified_by=None)\n--\n\n"},
    {nullptr, nullptr, 0, nullptr},
};

// The deallocator is the one function here without a guard: it returns void, while Guarded reports
// failure through null or -1. For the length slot, that -1 is the value the interpreter takes as
// an error. The two mapping slots provide `len(document)` and `document[key]`.
PyType_Slot document_slots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_document)},
    {Py_tp_methods, document_methods},
    {Py_tp_getset, document_getset},
    {Py_mp_length, reinterpret_cast<void*>(QO_GUARDED(document_length))},
    {Py_mp_subscript, reinterpret_cast<void*>(QO_GUARDED(document_subscript))},
    {Py_tp_repr, reinterpret_cast<void*>(QO_GUARDED(document_repr))},
    {0, nullptr},
};

// Python code cannot call `Document()`, so instances come from wrap_document, which fills in the
// state and the borrow counter. Without Py_TPFLAGS_BASETYPE the class cannot be subclassed either.
// The part of the name before the last dot becomes `__module__`.
PyType_Spec document_spec = {
    "quillorchard_docx.Document", static_cast<int>(sizeof(DocumentObject)), 0,
    Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION, document_slots,
};

}  // namespace

PyType_Spec& document_type_spec() { return document_spec; }

// Makes the C++ parts first and the Python object last, so no Document exists with its state or
// counter unset. Returns a new reference, or null with a Python error set. `package_owner` is
// borrowed from the caller and may be null.
PyObject* wrap_document(edit::Document state, PyObject* package_owner) {
  PyTypeObject* type = class_type(ClassId::Document);
  if (type == nullptr) return nullptr;
  // The nothrow form yields null when memory runs out. A throw from the second allocation would
  // leak the first, since both are held by raw pointers until the object takes them over.
  auto* owned = new (std::nothrow) edit::Document(std::move(state));
  auto* borrows = new (std::nothrow) edit::BorrowCounter();
  // The Python object is requested only when both allocations succeeded; otherwise all failures
  // meet in the one branch below.
  PyObject* self = owned && borrows ? PyType_GenericAlloc(type, 0) : nullptr;
  if (self == nullptr) {
    // Either pointer may be null here, and deleting null does nothing, so one path covers every
    // mix of failures.
    delete owned;
    delete borrows;
    // A failed PyType_GenericAlloc has set its own error, which is kept; a failed nothrow `new`
    // sets none, so MemoryError is raised for it. Both arms return null.
    return PyErr_Occurred() ? nullptr : PyErr_NoMemory();
  }
  // From here the object owns both pointers, and dealloc_document deletes them.
  as_document(self)->state = owned;
  as_document(self)->borrows = borrows;
  // The state may view bytes that belong to this object, so the Document keeps its own reference
  // until dealloc_document has deleted the state.
  Py_XINCREF(package_owner);
  as_document(self)->package_owner = package_owner;
  return self;
}

}  // namespace qo::python
