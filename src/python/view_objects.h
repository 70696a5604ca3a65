#pragma once
// Python objects over the snapshot records: each points into shared, immutable records and
// converts a value anew on every attribute read.
#include <Python.h>

#include <span>

#include "model/block_walks.h"
#include "python/class_types.h"
#include "python/view_records.h"

namespace qo::python {

// A view references the Python object that owns its read's records (shared_records.h) and
// points into those records, so a view costs one allocation, the object's, and making or
// dropping one counts a Python reference, under the interpreter lock, and takes no atomic.
template <class Record>
struct ViewObject {
  PyObject_HEAD
  PyObject* owner;
  const Record* record;
};

// New view objects over `record`, which `owner` keeps alive; each call adds a reference to it.
PyObject* wrap_paragraph(PyObject* owner, const ParagraphView& record);
PyObject* wrap_table(PyObject* owner, const TableView& record);
PyObject* wrap_section(PyObject* owner, const SectionView& record);
PyObject* wrap_header_footer(PyObject* owner, const HeaderFooterView& record);
PyObject* wrap_structure(PyObject* owner, const model::StructureCounts& record);

// New lists of new view objects over records that `owner` keeps alive.
PyObject* wrap_paragraphs(PyObject* owner, std::span<const ParagraphView> paragraphs);
PyObject* wrap_tables(PyObject* owner, const std::vector<const TableView*>& tables);

}  // namespace qo::python
