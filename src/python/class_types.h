#pragma once
// The module's thirteen classes and seven exception types, each created once per process on
// first use and kept for the life of the process.
#include <Python.h>

namespace qo::python {

enum class ClassId {
  Document, Paragraph, TextRun, Table, TableRow, TableCell, Section, HeaderFooter, Structure,
  Edit, Layout, DisplayList, Png,
};
inline constexpr int kClassCount = 13;

enum class ExceptionId {
  DocxError, ParseError, EditError, UnsupportedEditError, LayoutError, RenderError, ExportError,
};
inline constexpr int kExceptionCount = 7;

// Borrowed references; null with a Python error set when creation failed.
PyTypeObject* class_type(ClassId id);
PyObject* exception_type(ExceptionId id);
const char* class_short_name(ClassId id);
const char* exception_short_name(ExceptionId id);

// The type specs, one per class, defined beside each class's members.
PyType_Spec& document_type_spec();
PyType_Spec& view_type_spec(ClassId id);     // Paragraph .. Structure
PyType_Spec& edit_type_spec();
PyType_Spec& layout_type_spec();
PyType_Spec& png_type_spec();
PyType_Spec& display_list_type_spec();

// Frees an instance of a heap type and drops the instance's reference to its type.
void free_instance(PyObject* self);

}  // namespace qo::python
