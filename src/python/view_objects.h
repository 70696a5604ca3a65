#pragma once
// Python objects over the snapshot records: each holds a shared, immutable record and converts
// a value anew on every attribute read.
#include <Python.h>

#include <memory>
#include <span>

#include "model/block_walks.h"
#include "python/class_types.h"
#include "python/view_records.h"

namespace qo::python {

// The record's handle is held in the object itself (built and destroyed in place), so a view
// costs one allocation, the object's.
template <class Record>
struct ViewObject {
  PyObject_HEAD
  std::shared_ptr<const Record> record;
};

PyObject* wrap_paragraph(std::shared_ptr<const ParagraphView> record);
PyObject* wrap_table(std::shared_ptr<const TableView> record);
PyObject* wrap_section(std::shared_ptr<const SectionView> record);
PyObject* wrap_header_footer(std::shared_ptr<const HeaderFooterView> record);
PyObject* wrap_structure(std::shared_ptr<const model::StructureCounts> record);

// New lists of new view objects over records owned by `owner` (kept alive by the views).
template <class Owner>
PyObject* wrap_paragraphs(const std::shared_ptr<Owner>& owner, std::span<const ParagraphView> paragraphs);
template <class Owner>
PyObject* wrap_tables(const std::shared_ptr<Owner>& owner, const std::vector<const TableView*>& tables);

}  // namespace qo::python
