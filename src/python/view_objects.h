#pragma once
// Python objects over the snapshot records: each points into shared, immutable records and
// converts a value anew on every attribute read.
#include <Python.h>

#include <cstddef>
#include <span>

#include "model/block_walks.h"
#include "python/class_types.h"
#include "python/view_records.h"

namespace qo::python {

// The views of one list are made together in blocks, each one allocation that holds a
// reference to the Python object owning the records the views point into (shared_records.h),
// and that goes away with the last of its views. So making or dropping a view counts
// references under the interpreter lock and takes no atomic, and most views take no
// allocation of their own.
struct ViewBlock {
  PyObject* owner;
  std::size_t live;  // views of the block not yet freed
};

template <class Record>
struct ViewObject {
  PyObject_HEAD
  ViewBlock* block;
  const Record* record;
};

// New view objects over `record`, which `owner` keeps alive; each call adds a reference to it.
PyObject* wrap_paragraph(PyObject* owner, const ParagraphView& record);
PyObject* wrap_section(PyObject* owner, const SectionView& record);
PyObject* wrap_header_footer(PyObject* owner, const HeaderFooterView& record);
PyObject* wrap_structure(PyObject* owner, const model::StructureCounts& record);

// New lists of new view objects over records that `owner` keeps alive.
PyObject* wrap_paragraphs(PyObject* owner, std::span<const ParagraphView> paragraphs);
PyObject* wrap_tables(PyObject* owner, const std::vector<const TableView*>& tables);

}  // namespace qo::python
