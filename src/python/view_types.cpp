// The read-only view classes: Paragraph, TextRun, Table, TableRow, TableCell, Section,
// HeaderFooter and Structure.
#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "common/json/error.h"
#include "python/conversions.h"
#include "python/exception_guard.h"
#include "python/py_ref.h"
#include "python/shared_records.h"
#include "python/view_objects.h"

namespace qo::python {
namespace {

// The cast trusts that `self` is a view over `Record`; each slot table keeps to this by naming one
// record type in its dealloc, getters and repr. The reference stays valid while the view lives,
// because the view's block holds the owner of the records.
template <class Record>
const Record& record_of(PyObject* self) {
  return *reinterpret_cast<ViewObject<Record>*>(self)->record;
}

// The owner of the records a view points into, borrowed.
template <class Record>
PyObject* owner_of(PyObject* self) {
  // No reference is added here. The calling view keeps its block, and so the owner, alive for the
  // length of the call, and the blocks made for any new views take references of their own.
  return reinterpret_cast<ViewObject<Record>*>(self)->block->owner;
}

// Views of every record type have one size, and a full block stays within the object
// allocator's small blocks (512 bytes), which it serves from its own pools.
constexpr std::size_t kViewSize = sizeof(ViewObject<ParagraphView>);
// The header's bytes come off before dividing, and the remainder is dropped. For instance, a
// 16-byte header and 32-byte views would give 496 / 32 = 15 views in a block.
constexpr std::size_t kViewsPerBlock = (512 - sizeof(ViewBlock)) / kViewSize;
// new_block reserves `kViewSize` bytes for each view, while make_views steps through an array of
// ViewObject<Record>. A record type whose view was larger would run past the end of its block, so
// the two sizes must agree.
static_assert(sizeof(ViewObject<CellView>) == kViewSize);
// The first view starts directly behind the header with no padding, so the header's size has to
// leave it properly aligned.
static_assert(alignof(ViewObject<CellView>) <= alignof(ViewBlock));

// A block for `size` views that holds a new reference to `owner`; null with MemoryError set.
ViewBlock* new_block(PyObject* owner, std::size_t size) {
  // The header and the views share one allocation. `size` never exceeds `kViewsPerBlock`, as
  // make_views caps it, so this sum stays small.
  void* memory = PyObject_Malloc(sizeof(ViewBlock) + size * kViewSize);
  if (memory == nullptr) {
    PyErr_NoMemory();
    return nullptr;
  }
  // The reference is taken only once the memory is there, so a failed allocation leaves the
  // owner's count as it was.
  Py_INCREF(owner);
  // The live count starts at the full size, not at zero, so the caller must turn each slot into a
  // view; a slot left unused would keep the block and its owner alive for good.
  return new (memory) ViewBlock{owner, size};
}

// The inverse of nothing stored: the array's place follows from the header's size alone, so it
// must match the layout new_block allocates.
template <class Record>
ViewObject<Record>* views_of(ViewBlock* block) {
  return reinterpret_cast<ViewObject<Record>*>(reinterpret_cast<char*>(block) + sizeof(ViewBlock));
}

// The view types are neither collected nor subclassed, so their objects live in blocks of the
// object allocator, and a view's memory is given back with its block's last view.
template <class Record>
void dealloc_view(PyObject* self) {
  // Both the type and the block are read first, because `self` lies inside the block and its
  // fields are gone once the block is freed.
  PyTypeObject* type = Py_TYPE(self);
  ViewBlock* block = reinterpret_cast<ViewObject<Record>*>(self)->block;
  // Gives back the reference to the heap type that PyObject_Init took for this view.
  Py_DECREF(type);
  // A dead view's slot is not reused. In a block of three views the first two deallocations stop
  // here and the third goes on to free the block, in whatever order the views die.
  if (--block->live != 0) return;
  // Copied out because the header that holds the pointer is freed before the owner is released.
  PyObject* owner = block->owner;
  PyObject_Free(block);
  // The last view of a read frees the read's records here.
  Py_DECREF(owner);
}

// Makes a view of `type` over `record_at(i)` for each i below `count`, in blocks that hold
// `owner`, and gives each new reference to `put(i, view)`. False, with MemoryError set, when a
// block cannot be had; the views given before stay valid.
template <class Record, class RecordAt, class Put>
bool make_views(PyTypeObject* type, PyObject* owner, std::size_t count, RecordAt record_at, Put put) {
  // With 15 views to a block, 40 records would make blocks of 15, 15 and 10. A count of zero makes
  // no block, takes no reference to `owner` and still succeeds.
  for (std::size_t first = 0; first < count; first += kViewsPerBlock) {
    const std::size_t size = std::min(kViewsPerBlock, count - first);
    ViewBlock* block = new_block(owner, size);
    // Blocks filled in earlier rounds are untouched: their views already belong to whoever `put`
    // gave them to, and that holder has to release them.
    if (block == nullptr) return false;
    ViewObject<Record>* views = views_of<Record>(block);
    for (std::size_t i = 0; i < size; ++i) {
      // Sets the reference count to one and the type, in memory that is already allocated. Nothing
      // in this inner loop allocates a view, so a block once obtained is filled completely.
      PyObject* self = PyObject_Init(reinterpret_cast<PyObject*>(&views[i]), type);
      views[i].block = block;
      // Only the address is kept. `record_at` must therefore return a reference to storage that
      // `owner` keeps alive and unmoved, never to a temporary.
      views[i].record = &record_at(first + i);
      // The view is handed over last, when its block and record are set, so it could be
      // deallocated from here on. `put` becomes the holder of its one reference.
      put(first + i, self);
    }
  }
  return true;
}

// Makes a single view as a block of one. `record` has to live inside what `owner` keeps alive; the
// result is a new reference, or null with an exception set.
template <class Record>
PyObject* wrap(ClassId id, PyObject* owner, const Record& record) {
  PyTypeObject* type = class_type(id);
  if (type == nullptr) return nullptr;
  // Stays null if the block cannot be had, so the result of make_views needs no test of its own.
  PyObject* made = nullptr;
  make_views<Record>(type, owner, 1, [&](std::size_t) -> const Record& { return record; },
                     [&](std::size_t, PyObject* view) { made = view; });
  return made;
}

// A new list of a view of class `id` over each of `items`, `record_of_item(item)` giving its
// record, all kept alive by `owner`.
template <class Items, class RecordOfItem>
PyObject* wrap_each(ClassId id, PyObject* owner, const Items& items, RecordOfItem record_of_item) {
  using Record = std::remove_cvref_t<decltype(record_of_item(items[0]))>;
  // `items[0]` above appears only inside decltype and is not evaluated, so an empty `items` is
  // fine and gives an empty list.
  PyTypeObject* type = class_type(id);
  if (type == nullptr) return nullptr;
  // The slots of a new list start out null. If make_views stops partway, PyRef drops the list
  // together with the views already placed, and the null slots are skipped.
  PyRef list(PyList_New(static_cast<Py_ssize_t>(items.size())));
  if (!list) return nullptr;
  // PyList_SetItem takes over the view's reference, so the lambda does not release it. The index
  // is always below the size the list was made with.
  const bool made = make_views<Record>(
      type, owner, items.size(), [&](std::size_t i) -> const Record& { return record_of_item(items[i]); },
      [&](std::size_t i, PyObject* view) { PyList_SetItem(list.get(), static_cast<Py_ssize_t>(i), view); });
  return made ? list.release() : nullptr;
}

// The return type is spelled out as a reference. With a plain `auto` the lambda would return a
// copy, and make_views would store the address of a temporary.
constexpr auto itself = [](const auto& record) -> const auto& { return record; };

// An absent value prints as a bare None; only a present one goes through the quoting.
std::string optional_quoted(const std::optional<std::string>& text) {
  return text ? json::quoted_debug_text(*text) : "None";
}

PyObject* repr_text(const std::string& text) { return to_py(std::string_view(text)); }

// --- TextRun ---------------------------------------------------------------------------------

#define QO_GETTER(Record, expr)                                              \
  QO_GUARDED(+[](PyObject* self, void*) -> PyObject* {                      \
    const Record& r = record_of<Record>(self);                              \
    return to_py(expr);                                                      \
  })

// The null setters make the attributes read-only: assigning to one from Python raises
// AttributeError. Each read converts the stored value anew.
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
  // Borrowed from the view's record, which outlives this call because the caller holds `self`.
  const model::Paragraph& paragraph = *record_of<ParagraphView>(self).paragraph;
  // Each read of `runs` works the runs out again, so two reads give separate lists of separate
  // objects. The vector is on the heap so that an owner object can take it over without moving its
  // elements.
  auto made = std::make_unique<std::vector<RunView>>(paragraph_runs(paragraph));
  // Bound before `made` is moved from. Moving the unique_ptr leaves the vector at its address, so
  // `runs` stays usable afterwards, including for the size in the same call.
  const std::vector<RunView>& runs = *made;
  PyRef owner(records_owner(std::move(made), runs.size()));
  if (!owner) return nullptr;
  // The new views hold the run owner and not the paragraph's, so they can outlive the paragraph
  // view. With no runs there is no block to hold it, and the vector goes when `owner` leaves
  // scope.
  return wrap_each(ClassId::TextRun, owner.get(), runs, itself);
}

// `id`, `style`, `alignment` and `runs` are read from the shared model record on demand, while
// `text` was made along with the view and is only converted here.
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

PyGetSetDef cell_getset[] = {
    {"paragraphs",
     QO_GUARDED(+[](PyObject* self, void*) -> PyObject* {
       // The paragraphs lie in the table's record, so their views take the cell's own owner. A
       // paragraph taken from a cell stays valid after the cell, row and table objects are gone.
       return wrap_paragraphs(owner_of<CellView>(self), record_of<CellView>(self).paragraphs);
     }),
     nullptr, nullptr, nullptr},
    {"tables",
     QO_GUARDED(+[](PyObject* self, void*) -> PyObject* {
       // The inner tables belong to the same TableViews as this cell, which is why the cell's
       // owner is the right one for them too.
       return wrap_tables(owner_of<CellView>(self), record_of<CellView>(self).tables);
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
       // Cell views point straight at the elements the row's span covers, so no cell record is
       // copied.
       return wrap_each(ClassId::TableCell, owner_of<RowView>(self), record_of<RowView>(self).cells, itself);
     }),
     nullptr, nullptr, nullptr},
    {"text", QO_GETTER(RowView, std::string_view(r.text)), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// As the type defines no truth slot, Python also uses this length for truth tests: a row without
// cells counts as false.
Py_ssize_t row_length(PyObject* self) {
  return static_cast<Py_ssize_t>(record_of<RowView>(self).cells.size());
}

PyObject* row_repr(PyObject* self) {
  return repr_text("TableRow(cells=" + std::to_string(record_of<RowView>(self).cells.size()) + ")");
}

// An absent width list gives None, while one that is present but empty gives an empty list, so
// callers can tell the two apart.
PyObject* column_widths(PyObject* self, void*) {
  const auto& widths = record_of<TableView>(self).column_widths;
  if (!widths) Py_RETURN_NONE;
  return list_of(*widths, [](double width) { return PyFloat_FromDouble(width); });
}

PyGetSetDef table_getset[] = {
    {"rows",
     QO_GUARDED(+[](PyObject* self, void*) -> PyObject* {
       return wrap_each(ClassId::TableRow, owner_of<TableView>(self), record_of<TableView>(self).rows, itself);
     }),
     nullptr, nullptr, nullptr},
    {"column_widths", QO_GUARDED(column_widths), nullptr, nullptr, nullptr},
    {"text", QO_GETTER(TableView, std::string_view(r.text)), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Counts rows, not cells. A table without rows is false in a truth test, as with rows.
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
       // The vector turns into a span without copying, so the views point at its elements; it must
       // not grow or shrink while they exist.
       return wrap_paragraphs(owner_of<SectionView>(self), record_of<SectionView>(self).paragraphs);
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
    {"kind", QO_GETTER(HeaderFooterView, std::string_view(r.kind)), nullptr,
     "\"default\" for every part: one part can serve several sections, each under a\n"
     "type of its own, which the structured export lists in its story's `uses`.",
     nullptr},
    {"paragraphs",
     QO_GUARDED(+[](PyObject* self, void*) -> PyObject* {
       // The part's own owner is passed on, which keeps its texts alive along with the paragraphs
       // that view them.
       return wrap_paragraphs(owner_of<HeaderFooterView>(self), record_of<HeaderFooterView>(self).paragraphs);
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

// Shows three of the seven counts; the others are reached through the attributes only.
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

// PyType_Spec takes the basic size as an int, hence the cast.
template <class Record>
constexpr int view_size() {
  return static_cast<int>(sizeof(ViewObject<Record>));
}

// Dealloc, getset and repr must name the same record type, since each of them casts `self` without
// a check. The zero entry ends the list.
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
// Only the length is given, with no item access or iteration: len(table) works, while indexing a
// table raises TypeError and its rows are reached through `rows`.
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

// The order is part of the contract: view_type_spec finds an entry by its position, so the entries
// must follow the order of the ClassId values from Paragraph on, without gaps.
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

// Paragraph maps to index 0, and an id two above it to index 2, the Table entry. There is no range
// check, so only ids of view classes may be passed.
PyType_Spec& view_type_spec(ClassId id) {
  return view_specs[static_cast<int>(id) - static_cast<int>(ClassId::Paragraph)];
}

// Returns a new reference, or null with an exception set. `record` must be part of what `owner`
// keeps alive, as the view stores its address; the single-view wrappers below share this rule.
PyObject* wrap_paragraph(PyObject* owner, const ParagraphView& record) {
  return wrap(ClassId::Paragraph, owner, record);
}
PyObject* wrap_section(PyObject* owner, const SectionView& record) {
  return wrap(ClassId::Section, owner, record);
}
PyObject* wrap_header_footer(PyObject* owner, const HeaderFooterView& record) {
  return wrap(ClassId::HeaderFooter, owner, record);
}
PyObject* wrap_structure(PyObject* owner, const model::StructureCounts& record) {
  return wrap(ClassId::Structure, owner, record);
}

// Only the addresses of the elements are kept, not the span, so the span itself may be a
// temporary.
PyObject* wrap_paragraphs(PyObject* owner, std::span<const ParagraphView> paragraphs) {
  return wrap_each(ClassId::Paragraph, owner, paragraphs, itself);
}

// The views point at the tables and not at the pointers, so the vector may go away after the call
// while the tables may not.
PyObject* wrap_tables(PyObject* owner, const std::vector<const TableView*>& tables) {
  return wrap_each(ClassId::Table, owner, tables,
                   [](const TableView* table) -> const TableView& { return *table; });
}

}  // namespace qo::python
