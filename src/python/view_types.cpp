// The read-only view classes: Paragraph, TextRun, Table, TableRow, TableCell, Section,
// HeaderFooter and Structure.
#include <memory>
#include <string>

#include "common/json/error.h"
#include "python/conversions.h"
#include "python/exception_guard.h"
#include "python/view_objects.h"

namespace qo::python {
namespace {

template <class Record>
const Record& record_of(PyObject* self) {
  return *reinterpret_cast<ViewObject<Record>*>(self)->record;
}

template <class Record>
void dealloc_view(PyObject* self) {
  std::destroy_at(&reinterpret_cast<ViewObject<Record>*>(self)->record);
  free_instance(self);
}

template <class Record>
PyObject* wrap(ClassId id, std::shared_ptr<const Record> record) {
  PyTypeObject* type = class_type(id);
  if (type == nullptr) return nullptr;
  PyObject* self = PyType_GenericAlloc(type, 0);
  if (self == nullptr) return nullptr;
  std::construct_at(&reinterpret_cast<ViewObject<Record>*>(self)->record, std::move(record));
  return self;
}

// A record inside another record, kept alive by the outer record's holder.
template <class Outer, class Inner>
std::shared_ptr<const Inner> inner(const std::shared_ptr<Outer>& outer, const Inner& part) {
  return std::shared_ptr<const Inner>(outer, &part);
}

template <class Record>
std::shared_ptr<const Record> shared_of(PyObject* self) {
  return reinterpret_cast<ViewObject<Record>*>(self)->record;
}

std::string optional_quoted(const std::optional<std::string>& text) {
  return text ? json::quoted_debug_text(*text) : "None";
}

PyObject* repr_text(const std::string& text) { return to_py(std::string_view(text)); }

// --- TextRun ---------------------------------------------------------------------------------

PyObject* wrap_run(std::shared_ptr<const RunView> record) { return wrap(ClassId::TextRun, std::move(record)); }

#define QO_GETTER(Record, expr)                                              \
  QO_GUARDED(+[](PyObject* self, void*) -> PyObject* {                      \
    const Record& r = record_of<Record>(self);                              \
    return to_py(expr);                                                      \
  })

PyGetSetDef run_getset[] = {
    {"text", QO_GETTER(RunView, std::string_view(r.text)), nullptr, nullptr, nullptr},
    {"bold", QO_GETTER(RunView, r.bold), nullptr, nullptr, nullptr},
    {"italic", QO_GETTER(RunView, r.italic), nullptr, nullptr, nullptr},
    {"underline", QO_GETTER(RunView, r.underline), nullptr, nullptr, nullptr},
    {"strike", QO_GETTER(RunView, r.strike), nullptr, nullptr, nullptr},
    {"font_size", QO_GETTER(RunView, r.font_size), nullptr, nullptr, nullptr},
    {"font_family", QO_GETTER(RunView, r.font_family), nullptr, nullptr, nullptr},
    {"color", QO_GETTER(RunView, r.color), nullptr, nullptr, nullptr},
    {"style_id", QO_GETTER(RunView, r.style_id), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyObject* run_repr(PyObject* self) {
  return repr_text("TextRun(" + json::quoted_debug_text(record_of<RunView>(self).text) + ")");
}

// --- Paragraph -------------------------------------------------------------------------------

PyObject* paragraph_run_list(PyObject* self, void*) {
  const auto runs =
      std::make_shared<const std::vector<RunView>>(paragraph_runs(*record_of<ParagraphView>(self).paragraph));
  return list_of(*runs, [&](const RunView& run) { return wrap_run(inner(runs, run)); });
}

PyGetSetDef paragraph_getset[] = {
    {"id", QO_GETTER(ParagraphView, r.paragraph->para_id), nullptr, nullptr, nullptr},
    {"style", QO_GETTER(ParagraphView, paragraph_style(*r.paragraph)), nullptr, nullptr, nullptr},
    {"alignment", QO_GETTER(ParagraphView, paragraph_alignment(*r.paragraph)), nullptr, nullptr, nullptr},
    {"runs", QO_GUARDED(paragraph_run_list), nullptr, nullptr, nullptr},
    {"text", QO_GETTER(ParagraphView, std::string_view(r.text)), nullptr, nullptr,
     nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyObject* paragraph_repr(PyObject* self) {
  const auto& r = record_of<ParagraphView>(self);
  return repr_text("Paragraph(id=" + optional_quoted(r.paragraph->para_id) + ", text=" +
                   json::quoted_debug_text(r.text) + ")");
}

// --- TableCell, TableRow, Table --------------------------------------------------------------

PyObject* wrap_cell(std::shared_ptr<const CellView> record) { return wrap(ClassId::TableCell, std::move(record)); }
PyObject* wrap_row(std::shared_ptr<const RowView> record) { return wrap(ClassId::TableRow, std::move(record)); }

PyGetSetDef cell_getset[] = {
    {"paragraphs",
     QO_GUARDED(+[](PyObject* self, void*) -> PyObject* {
       const auto record = shared_of<CellView>(self);
       return wrap_paragraphs(record, record->paragraphs);
     }),
     nullptr, nullptr, nullptr},
    {"tables",
     QO_GUARDED(+[](PyObject* self, void*) -> PyObject* {
       const auto record = shared_of<CellView>(self);
       return wrap_tables(record, record->tables);
     }),
     nullptr, nullptr, nullptr},
    {"text", QO_GETTER(CellView, std::string_view(r.text)), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyObject* cell_repr(PyObject* self) {
  return repr_text("TableCell(text=" + json::quoted_debug_text(record_of<CellView>(self).text) + ")");
}

PyGetSetDef row_getset[] = {
    {"cells",
     QO_GUARDED(+[](PyObject* self, void*) -> PyObject* {
       const auto record = shared_of<RowView>(self);
       return list_of(record->cells, [&](const CellView& cell) { return wrap_cell(inner(record, cell)); });
     }),
     nullptr, nullptr, nullptr},
    {"text", QO_GETTER(RowView, std::string_view(r.text)), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

Py_ssize_t row_length(PyObject* self) {
  return static_cast<Py_ssize_t>(record_of<RowView>(self).cells.size());
}

PyObject* row_repr(PyObject* self) {
  return repr_text("TableRow(cells=" + std::to_string(record_of<RowView>(self).cells.size()) + ")");
}

PyObject* column_widths(PyObject* self, void*) {
  const auto& widths = record_of<TableView>(self).column_widths;
  if (!widths) Py_RETURN_NONE;
  return list_of(*widths, [](double width) { return PyFloat_FromDouble(width); });
}

PyGetSetDef table_getset[] = {
    {"rows",
     QO_GUARDED(+[](PyObject* self, void*) -> PyObject* {
       const auto record = shared_of<TableView>(self);
       return list_of(record->rows, [&](const RowView& row) { return wrap_row(inner(record, row)); });
     }),
     nullptr, nullptr, nullptr},
    {"column_widths", QO_GUARDED(column_widths), nullptr, nullptr, nullptr},
    {"text", QO_GETTER(TableView, std::string_view(r.text)), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

Py_ssize_t table_length(PyObject* self) {
  return static_cast<Py_ssize_t>(record_of<TableView>(self).rows.size());
}

PyObject* table_repr(PyObject* self) {
  return repr_text("Table(rows=" + std::to_string(record_of<TableView>(self).rows.size()) + ")");
}

// --- Section, HeaderFooter, Structure --------------------------------------------------------

PyGetSetDef section_getset[] = {
    {"id", QO_GETTER(SectionView, r.id), nullptr, nullptr, nullptr},
    {"page_width", QO_GETTER(SectionView, r.page_width), nullptr, nullptr, nullptr},
    {"page_height", QO_GETTER(SectionView, r.page_height), nullptr, nullptr, nullptr},
    {"orientation", QO_GETTER(SectionView, r.orientation), nullptr, nullptr, nullptr},
    {"margin_top", QO_GETTER(SectionView, r.margin_top), nullptr, nullptr, nullptr},
    {"margin_bottom", QO_GETTER(SectionView, r.margin_bottom), nullptr, nullptr, nullptr},
    {"margin_left", QO_GETTER(SectionView, r.margin_left), nullptr, nullptr, nullptr},
    {"margin_right", QO_GETTER(SectionView, r.margin_right), nullptr, nullptr, nullptr},
    {"paragraphs",
     QO_GUARDED(+[](PyObject* self, void*) -> PyObject* {
       const auto record = shared_of<SectionView>(self);
       return wrap_paragraphs(record, record->paragraphs);
     }),
     nullptr, nullptr, nullptr},
    {"text", QO_GETTER(SectionView, std::string_view(r.text)), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyObject* section_repr(PyObject* self) {
  const auto& r = record_of<SectionView>(self);
  return repr_text("Section(id=" + optional_quoted(r.id) +
                   ", paragraphs=" + std::to_string(r.paragraphs.size()) + ")");
}

PyGetSetDef header_footer_getset[] = {
    {"rel_id", QO_GETTER(HeaderFooterView, std::string_view(r.rel_id)), nullptr, nullptr, nullptr},
    {"kind", QO_GETTER(HeaderFooterView, std::string_view(r.kind)), nullptr, nullptr, nullptr},
    {"paragraphs",
     QO_GUARDED(+[](PyObject* self, void*) -> PyObject* {
       const auto record = shared_of<HeaderFooterView>(self);
       return wrap_paragraphs(record, record->paragraphs);
     }),
     nullptr, nullptr, nullptr},
    {"text", QO_GETTER(HeaderFooterView, std::string_view(r.text)), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyObject* header_footer_repr(PyObject* self) {
  const auto& r = record_of<HeaderFooterView>(self);
  return repr_text("HeaderFooter(rel_id=" + json::quoted_debug_text(r.rel_id) +
                   ", kind=" + json::quoted_debug_text(r.kind) + ")");
}

using Counts = model::StructureCounts;
#define QO_COUNT(field) \
  QO_GUARDED(+[](PyObject* self, void*) -> PyObject* { return to_py_u64(record_of<Counts>(self).field); })

PyGetSetDef structure_getset[] = {
    {"body_paragraphs", QO_COUNT(body_paragraphs), nullptr, nullptr, nullptr},
    {"body_tables", QO_COUNT(body_tables), nullptr, nullptr, nullptr},
    {"sections", QO_COUNT(sections), nullptr, nullptr, nullptr},
    {"headers", QO_COUNT(headers), nullptr, nullptr, nullptr},
    {"footers", QO_COUNT(footers), nullptr, nullptr, nullptr},
    {"footnotes", QO_COUNT(footnotes), nullptr, nullptr, nullptr},
    {"endnotes", QO_COUNT(endnotes), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyObject* structure_repr(PyObject* self) {
  const auto& r = record_of<Counts>(self);
  return repr_text("Structure(body_paragraphs=" + std::to_string(r.body_paragraphs) +
                   ", body_tables=" + std::to_string(r.body_tables) +
                   ", sections=" + std::to_string(r.sections) + ")");
}

#undef QO_GETTER
#undef QO_COUNT

// --- Type specs ------------------------------------------------------------------------------

constexpr unsigned kViewFlags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION;

template <class Record>
constexpr int view_size() {
  return static_cast<int>(sizeof(ViewObject<Record>));
}

PyType_Slot paragraph_slots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_view<ParagraphView>)},
    {Py_tp_getset, paragraph_getset},
    {Py_tp_repr, reinterpret_cast<void*>(QO_GUARDED(paragraph_repr))},
    {0, nullptr}};
PyType_Slot run_slots[] = {
    {Py_tp_doc, const_cast<char*>("One styled run of text inside a paragraph.")},
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_view<RunView>)},
    {Py_tp_getset, run_getset},
    {Py_tp_repr, reinterpret_cast<void*>(QO_GUARDED(run_repr))},
    {0, nullptr}};
PyType_Slot table_slots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_view<TableView>)},
    {Py_tp_getset, table_getset},
    {Py_mp_length, reinterpret_cast<void*>(QO_GUARDED(table_length))},
    {Py_tp_repr, reinterpret_cast<void*>(QO_GUARDED(table_repr))},
    {0, nullptr}};
PyType_Slot row_slots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_view<RowView>)},
    {Py_tp_getset, row_getset},
    {Py_mp_length, reinterpret_cast<void*>(QO_GUARDED(row_length))},
    {Py_tp_repr, reinterpret_cast<void*>(QO_GUARDED(row_repr))},
    {0, nullptr}};
PyType_Slot cell_slots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_view<CellView>)},
    {Py_tp_getset, cell_getset},
    {Py_tp_repr, reinterpret_cast<void*>(QO_GUARDED(cell_repr))},
    {0, nullptr}};
PyType_Slot section_slots[] = {
    {Py_tp_doc, const_cast<char*>(
                    "One section's page setup and content. Lengths are twips: 1440 to the inch.")},
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_view<SectionView>)},
    {Py_tp_getset, section_getset},
    {Py_tp_repr, reinterpret_cast<void*>(QO_GUARDED(section_repr))},
    {0, nullptr}};
PyType_Slot header_footer_slots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_view<HeaderFooterView>)},
    {Py_tp_getset, header_footer_getset},
    {Py_tp_repr, reinterpret_cast<void*>(QO_GUARDED(header_footer_repr))},
    {0, nullptr}};
PyType_Slot structure_slots[] = {
    {Py_tp_doc, const_cast<char*>("How much of each kind the document holds.")},
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_view<Counts>)},
    {Py_tp_getset, structure_getset},
    {Py_tp_repr, reinterpret_cast<void*>(QO_GUARDED(structure_repr))},
    {0, nullptr}};

PyType_Spec view_specs[] = {
    {"quillorchard_docx.Paragraph", view_size<ParagraphView>(), 0, kViewFlags, paragraph_slots},
    {"quillorchard_docx.TextRun", view_size<RunView>(), 0, kViewFlags, run_slots},
    {"quillorchard_docx.Table", view_size<TableView>(), 0, kViewFlags, table_slots},
    {"quillorchard_docx.TableRow", view_size<RowView>(), 0, kViewFlags, row_slots},
    {"quillorchard_docx.TableCell", view_size<CellView>(), 0, kViewFlags, cell_slots},
    {"quillorchard_docx.Section", view_size<SectionView>(), 0, kViewFlags, section_slots},
    {"quillorchard_docx.HeaderFooter", view_size<HeaderFooterView>(), 0, kViewFlags,
     header_footer_slots},
    {"quillorchard_docx.Structure", view_size<Counts>(), 0, kViewFlags, structure_slots},
};

}  // namespace

PyType_Spec& view_type_spec(ClassId id) {
  return view_specs[static_cast<int>(id) - static_cast<int>(ClassId::Paragraph)];
}

PyObject* wrap_paragraph(std::shared_ptr<const ParagraphView> record) {
  return wrap(ClassId::Paragraph, std::move(record));
}
PyObject* wrap_table(std::shared_ptr<const TableView> record) {
  return wrap(ClassId::Table, std::move(record));
}
PyObject* wrap_section(std::shared_ptr<const SectionView> record) {
  return wrap(ClassId::Section, std::move(record));
}
PyObject* wrap_header_footer(std::shared_ptr<const HeaderFooterView> record) {
  return wrap(ClassId::HeaderFooter, std::move(record));
}
PyObject* wrap_structure(std::shared_ptr<const model::StructureCounts> record) {
  return wrap(ClassId::Structure, std::move(record));
}

template <class Owner>
PyObject* wrap_paragraphs(const std::shared_ptr<Owner>& owner, std::span<const ParagraphView> paragraphs) {
  return list_of(paragraphs, [&](const ParagraphView& p) { return wrap_paragraph(inner(owner, p)); });
}

template PyObject* wrap_paragraphs(const std::shared_ptr<const CellView>&, std::span<const ParagraphView>);
template PyObject* wrap_paragraphs(const std::shared_ptr<const SectionView>&, std::span<const ParagraphView>);
template PyObject* wrap_paragraphs(const std::shared_ptr<const HeaderFooterView>&, std::span<const ParagraphView>);
template PyObject* wrap_paragraphs(const std::shared_ptr<const ParagraphViews>&, std::span<const ParagraphView>);

template <class Owner>
PyObject* wrap_tables(const std::shared_ptr<Owner>& owner, const std::vector<const TableView*>& tables) {
  return list_of(tables, [&](const TableView* table) { return wrap_table(inner(owner, *table)); });
}

template PyObject* wrap_tables(const std::shared_ptr<const CellView>&, const std::vector<const TableView*>&);
template PyObject* wrap_tables(const std::shared_ptr<const TableViews>&, const std::vector<const TableView*>&);

}  // namespace qo::python
