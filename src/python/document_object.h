#pragma once
// The Python Document: the engine's document state and its borrow counter.
#include <Python.h>

#include "edit/borrow_counter.h"
#include "edit/document.h"

namespace qo::python {

struct DocumentObject {
  PyObject_HEAD
  edit::Document* state;
  edit::BorrowCounter* borrows;
  // The bytes object the package was opened from, when the state views it instead of holding a
  // copy; null otherwise.
  PyObject* package_owner;
};

// A new Document owning `state` and holding a reference to `package_owner` (which may be null),
// whose bytes the state's package may view; null with a Python error set on failure.
PyObject* wrap_document(edit::Document state, PyObject* package_owner = nullptr);

inline DocumentObject* as_document(PyObject* self) { return reinterpret_cast<DocumentObject*>(self); }

// The Document's methods, properties and slots, defined by topic.
PyObject* document_open(PyObject* cls, PyObject* args, PyObject* kwargs);
PyObject* document_open_path(PyObject* cls, PyObject* args, PyObject* kwargs);
extern PyGetSetDef document_getset[];
PyObject* document_structure(PyObject* self, PyObject* unused);
PyObject* document_paragraphs(PyObject* self, PyObject* unused);
PyObject* document_tables(PyObject* self, PyObject* unused);
PyObject* document_sections(PyObject* self, PyObject* unused);
PyObject* document_headers(PyObject* self, PyObject* unused);
PyObject* document_footers(PyObject* self, PyObject* unused);
PyObject* document_paragraph(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* document_subscript(PyObject* self, PyObject* key);
PyObject* document_replace_text(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* document_export_structured(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* document_export_markdown(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* document_list_content_controls(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* document_find_content_controls(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* document_layout(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* document_register_font(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* document_register_image(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* document_render_png(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* document_save(PyObject* self, PyObject* args, PyObject* kwargs);
PyObject* document_save_path(PyObject* self, PyObject* args, PyObject* kwargs);
Py_ssize_t document_length(PyObject* self);
PyObject* document_repr(PyObject* self);

// The module function render_docx_markdown.
PyObject* module_render_docx_markdown(PyObject* module, PyObject* args, PyObject* kwargs);

}  // namespace qo::python
