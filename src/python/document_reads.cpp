// The Document's read methods, read properties, paragraph lookup and edit-stamp properties.
#include <string>

#include "common/ascii.h"
#include "common/clipped_input.h"
#include "common/json/error.h"
#include "edit/open_document.h"
#include "edit/paragraph_lookup.h"
#include "python/argument_binder.h"
#include "python/borrow.h"
#include "python/conversions.h"
#include "python/document_object.h"
#include "python/exception_guard.h"
#include "python/interpreter_lock.h"
#include "python/py_ref.h"
#include "python/shared_records.h"
#include "python/view_objects.h"

namespace qo::python {
namespace {

// The reference points into the document's own state and takes no borrow, so a caller must already
// hold one for as long as it uses the result. The readers below call it inside shared_read.
const model::ParsedDocx& model_of(PyObject* self) { return as_document(self)->state->model; }

const std::vector<model::BlockContent>& body_blocks(PyObject* self) {
  return model_of(self).package.document.content;
}

// Wraps one paragraph of the model as a Python object. The view records go to an owner object
// first, and the wrapped paragraph is made against that owner, so the records must be handed over
// before wrapping.
PyObject* paragraph_object(const model::Paragraph& paragraph) {
  auto views = paragraph_view(paragraph);
  // Taken before the move below, since `views` may not be read once it has been handed to the
  // owner.
  const ParagraphView& view = views->paragraphs.front();
  PyRef owner(records_owner(std::move(views), 1));
  if (!owner) return nullptr;
  return wrap_paragraph(owner.get(), view);
}

// Needs the caller's shared borrow, because the found paragraph is read from the model until its
// view is built.
PyObject* lookup_by_id(PyObject* self, const std::string& id) {
  const auto found = as_document(self)->state->paragraphs().find(id);
  if (!found) {
    // A missing and a repeated id read alike here.
    PyRef message(to_py("no paragraph with ID " + quoted_input(id)));
    // A message that could not be built is not raised; null still goes back, with whatever error
    // the failed conversion left.
    if (message) PyErr_SetObject(PyExc_KeyError, message.get());
    return nullptr;
  }
  return paragraph_object(**found);
}

// Looks the index up in body_paragraphs, the same list that document_length counts, so valid
// indexes run from 0 to the length less one. A negative index does not count from the end: with 5
// paragraphs, -1 raises IndexError just as 5 does.
PyObject* lookup_by_index(PyObject* self, PyObject* argument) {
  const auto paragraphs = body_paragraphs(*as_document(self)->state);
  const std::size_t index = PyLong_AsSize_t(argument);
  // The value -1 cast to size_t is also the largest size_t, so only the pending error tells a
  // failed conversion from a real number.
  const bool failed = index == static_cast<std::size_t>(-1) && PyErr_Occurred();
  // The OverflowError of a negative or huge int is dropped, so that shown_object runs with no
  // error pending and the caller gets the same IndexError as for an index past the end.
  if (failed) PyErr_Clear();
  if (failed || index >= paragraphs.size()) {
    PyRef shown(shown_object(argument));
    if (shown) {
      PyErr_Format(PyExc_IndexError, "paragraph index %U out of range for %zu paragraph(s)", shown.get(),
                   paragraphs.size());
    }
    return nullptr;
  }
  return paragraph_object(*paragraphs[index]);
}

// Shared by paragraph() and subscription; both call it under a shared borrow. The type picks the
// lookup: a str is an ID, so "2" is searched for as an ID and never read as index 2.
PyObject* resolve_paragraph_arg(PyObject* self, PyObject* argument) {
  // Tested before PyLong_Check, because bool is a subclass of int in Python: True would otherwise
  // fetch paragraph 1.
  if (Py_TYPE(argument) == &PyBool_Type) {
    PyErr_SetString(PyExc_TypeError, "paragraph must be an ID (str) or an index (int), not bool");
    return nullptr;
  }
  if (PyUnicode_Check(argument)) {
    // A lone surrogate passes as its three bytes, so such an id is looked up (and not found)
    // like any other, as replace_text does.
    auto id = utf8_passing_surrogates(argument);
    return id ? lookup_by_id(self, *id) : nullptr;
  }
  // Takes an int or a subclass of it. An object that merely offers __index__ falls through to the
  // TypeError, unlike the page argument of render_png.
  if (PyLong_Check(argument)) {
    return lookup_by_index(self, argument);
  }
  PyErr_SetString(PyExc_TypeError, "paragraph must be an ID (str) or an index (int)");
  return nullptr;
}

// Runs `read` under a shared borrow of the document.
template <class Read>
auto with_shared_borrow(PyObject* self, Read read) -> decltype(read()) {
  // Held until the function returns, so `read` has finished with the model before the borrow ends.
  PySharedBorrow borrow(*as_document(self)->borrows);
  // For slots that return a number, where CPython takes -1 as the sign of an error. A read that
  // returns an object pointer must use shared_read instead, as its failure value has to be null.
  if (!borrow.held()) return decltype(read())(-1);
  return read();
}

// Builds view records with the interpreter lock released, so other threads run meanwhile: the
// records copy nothing Python owns, and the caller's shared borrow keeps the model unchanged.
template <class Build>
auto unlocked_build(Build build) -> decltype(build()) {
  // `build` must not call the Python API or touch reference counts, since this thread does not
  // hold the lock while it runs. The lock is back once the function returns, so callers make their
  // Python objects from the result afterwards.
  InterpreterLockRelease unlocked;
  return build();
}

// The form of with_shared_borrow for entry points that return an object. A refused borrow gives
// null, with the Python error left to PySharedBorrow.
template <class Read>
PyObject* shared_read(PyObject* self, Read read) {
  PySharedBorrow borrow(*as_document(self)->borrows);
  if (!borrow.held()) return nullptr;
  return read();
}

// --- edit stamp ------------------------------------------------------------------------------

constexpr const char* kOriginNames[] = {"local", "agent", "remote", "system"};

// CPython calls a property's setter with a null value for `del doc.author`, so each setter tests
// for null before it looks at the value.
int no_deleter() {
  PyErr_SetString(PyExc_AttributeError, "property has no deleter");
  return -1;
}

// None is refused like other values that are not a str, so a stamp can be set to an empty text but
// not to None.
std::optional<std::string> setter_text(PyObject* value, const char* name) {
  if (!PyUnicode_Check(value)) {
    argument_type_error("setter", name, "str", value);
    return std::nullopt;
  }
  return utf8_of(value);
}

// The member pointer picks the field, so author and timestamp share this body. The text is
// converted before the borrow is asked for: a value of the wrong type reports TypeError even while
// the document is borrowed. It is stored as given, with no check of its form.
int set_stamp_text(PyObject* self, PyObject* value, const char* name,
                   std::string edit::Document::*field) {
  if (value == nullptr) return no_deleter();
  auto text = setter_text(value, name);
  if (!text) return -1;
  // Exclusive, because readers may be walking the state on another thread with the interpreter
  // lock released; their shared borrow is what keeps this write out.
  PyExclusiveBorrow borrow(*as_document(self)->borrows);
  if (!borrow.held()) return -1;
  as_document(self)->state->*field = std::move(*text);
  return 0;
}

int set_origin(PyObject* self, PyObject* value, void*) {
  if (value == nullptr) return no_deleter();
  auto text = setter_text(value, "origin");
  if (!text) return -1;
  PyExclusiveBorrow borrow(*as_document(self)->borrows);
  if (!borrow.held()) return -1;
  // Makes the match ignore ASCII case. The error below therefore quotes the lowered text: "Robot"
  // is reported as "robot".
  lower_ascii_in_place(*text);
  // The position in kOriginNames is the enum value: "Agent" is lowered to "agent", matches at 1
  // and is stored as EditOrigin 1. The bound must follow the length of the array.
  for (std::uint8_t i = 0; i < 4; ++i) {
    if (*text == kOriginNames[i]) {
      as_document(self)->state->origin = static_cast<edit::EditOrigin>(i);
      return 0;
    }
  }
  PyRef message(to_py("origin must be local, agent, remote, or system, not " + quoted_input(*text)));
  if (message) PyErr_SetObject(PyExc_ValueError, message.get());
  return -1;
}

PyObject* get_author(PyObject* self, void*) {
  return shared_read(self, [&] { return to_py(std::string_view(as_document(self)->state->author)); });
}
PyObject* get_timestamp(PyObject* self, void*) {
  return shared_read(self, [&] { return to_py(std::string_view(as_document(self)->state->timestamp)); });
}
PyObject* get_origin(PyObject* self, void*) {
  return shared_read(self, [&] {
    // The reverse of set_origin: the enum value indexes kOriginNames, so the names must stay in
    // the order of EditOrigin, and a new enumerator needs a name there.
    return PyUnicode_FromString(kOriginNames[static_cast<int>(as_document(self)->state->origin)]);
  });
}

// Has one entry for each body paragraph, in the order lookup_by_index uses, so the ID at position
// i belongs to the paragraph at index i.
PyObject* get_paragraph_ids(PyObject* self, void*) {
  return shared_read(self, [&] {
    return list_of(body_paragraphs(*as_document(self)->state),
                   [](const model::Paragraph* p) { return to_py(p->para_id); });
  });
}

// Stands in for an absent list, so warnings and template_variables read as an empty list rather
// than None.
const std::vector<std::string> kNoTexts;

PyObject* get_warnings(PyObject* self, void*) {
  return shared_read(self, [&] {
    const auto& warnings = model_of(self).warnings;
    return to_py(warnings ? *warnings : kNoTexts);
  });
}

PyObject* get_template_variables(PyObject* self, void*) {
  return shared_read(self, [&] {
    const auto& names = model_of(self).template_variables;
    return to_py(names ? *names : kNoTexts);
  });
}

PyObject* get_text(PyObject* self, void*) {
  return shared_read(self, [&] {
    // The text is built without the lock and turned into a str after the lock is back. The built
    // value is a temporary that lives to the end of this full expression, so the view over it
    // holds during to_py.
    return to_py(std::string_view(unlocked_build([&] { return document_text(*as_document(self)->state); })));
  });
}

}  // namespace

// CPython reads this table up to the entry with a null name. A null setter makes a property
// read-only. The two small lambdas exist because a setter slot has no room for the name and field
// that set_stamp_text needs.
PyGetSetDef document_getset[] = {
    {"author", QO_GUARDED(get_author),
     QO_GUARDED(+[](PyObject* self, PyObject* value, void*) -> int {
       return set_stamp_text(self, value, "author", &edit::Document::author);
     }),
     "Stamped on every edit this document makes.", nullptr},
    {"origin", QO_GUARDED(get_origin), QO_GUARDED(set_origin), "One of local, agent, remote, or system.", nullptr},
    {"timestamp", QO_GUARDED(get_timestamp),
     QO_GUARDED(+[](PyObject* self, PyObject* value, void*) -> int {
       return set_stamp_text(self, value, "timestamp", &edit::Document::timestamp);
     }),
     "The ISO-8601 clock reading edits and saves record. The engine has no\n"
     "clock of its own, so it defaults to the epoch and output stays\n"
     "reproducible until you set one.",
     nullptr},
    {"paragraph_ids", QO_GUARDED(get_paragraph_ids), nullptr,
     "Body paragraph IDs in document order, each addressing one paragraph. A\n"
     "paragraph that repeats an earlier paragraph's ID reads with a fresh one\n"
     "that no part of the package uses; the fresh ID lives in the opened\n"
     "document alone, and a save writes the ID the paragraph was opened with,\n"
     "edited or not. A paragraph without a valid `w14:paraId` reads as `None`\n"
     "and cannot be edited by ID.",
     nullptr},
    {"warnings", QO_GUARDED(get_warnings), nullptr,
     "What the parser could not represent. Parsing still succeeded.", nullptr},
    {"template_variables", QO_GUARDED(get_template_variables), nullptr,
     "The distinct placeholder names in the plain text of body paragraphs,\n"
     "those in table cells included, scanned once at opening: `{name}`,\n"
     "`{{name}}` and `${name}` each give `name`, a name being an ASCII letter\n"
     "or `_`, then ASCII letters, digits, `_`, `-` or `.`. Paragraphs in block\n"
     "content controls, headers, footers, notes and comments are not scanned,\n"
     "and edits do not change the list. A placeholder split over runs is\n"
     "found; one in text the plain text leaves out (a tracked insertion, an\n"
     "inline content control) is not. Names are listed once each, compared\n"
     "with letter case, in the order they first appear.",
     nullptr},
    {"text", QO_GUARDED(get_text), nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyObject* document_structure(PyObject* self, PyObject*) {
  return shared_read(self, [&]() -> PyObject* {
    auto counts = unlocked_build(
        [&] { return std::make_unique<model::StructureCounts>(model::count_structure(model_of(self))); });
    // Refers to the counts on the heap. Moving the pointer to the owner does not move them, so the
    // reference stays good while the owner lives.
    const model::StructureCounts& record = *counts;
    PyRef owner(records_owner(std::move(counts), 0));
    if (!owner) return nullptr;
    return wrap_structure(owner.get(), record);
  });
}

PyObject* document_paragraphs(PyObject* self, PyObject*) {
  return shared_read(self, [&]() -> PyObject* {
    auto views = unlocked_build([&] { return paragraph_views(body_blocks(self)); });
    const std::span<const ParagraphView> paragraphs = views->paragraphs;
    // The count is read through the span, not through `views`: the order in which arguments are
    // evaluated is not fixed, so `views` might already be moved from.
    PyRef owner(records_owner(std::move(views), paragraphs.size()));
    if (!owner) return nullptr;
    return wrap_paragraphs(owner.get(), paragraphs);
  });
}

PyObject* document_tables(PyObject* self, PyObject*) {
  return shared_read(self, [&]() -> PyObject* {
    auto views = unlocked_build([&] { return table_views(body_blocks(self)); });
    const std::vector<const TableView*>& tables = views->tables;
    // Counts cells, not tables, and is copied out before `views` is moved away.
    const std::size_t count = views->cells;
    PyRef owner(records_owner(std::move(views), count));
    if (!owner) return nullptr;
    return wrap_tables(owner.get(), tables);
  });
}

namespace {
// Runs inside unlocked_build, so it must stay free of Python calls. A body with no section list
// gives an empty vector, not a null pointer.
std::unique_ptr<std::vector<SectionView>> section_views(const model::ParsedBody& body) {
  auto views = std::make_unique<std::vector<SectionView>>();
  if (!body.sections) return views;
  views->reserve(body.sections->size());
  for (const model::SectionRange& section : *body.sections) {
    const auto blocks = edit::section_blocks(body.content, section.content_start, section.content_end);
    views->push_back(section_view(section, blocks));
  }
  return views;
}
}  // namespace

PyObject* document_sections(PyObject* self, PyObject*) {
  return shared_read(self, [&]() -> PyObject* {
    auto views = unlocked_build([&] { return section_views(model_of(self).package.document); });
    std::size_t count = 0;
    // Adds up the paragraphs of all sections: two sections with 4 and 3 give 7. It has to run
    // before the move below.
    for (const SectionView& view : *views) count += view.paragraphs.size();
    const std::vector<SectionView>& sections = *views;
    PyRef owner(records_owner(std::move(views), count));
    if (!owner) return nullptr;
    return list_of(sections, [&](const SectionView& view) { return wrap_section(owner.get(), view); });
  });
}

namespace {
// Takes no borrow itself: `entries` points into the model and is read with the lock released, so
// it must be called inside shared_read.
PyObject* header_footer_list(const std::optional<std::vector<model::HeaderFooterEntry>>& entries) {
  auto views = unlocked_build(
      [&] { return std::make_unique<std::vector<HeaderFooterView>>(header_footer_views(entries)); });
  const std::vector<HeaderFooterView>& made = *views;
  std::size_t count = 0;
  for (const HeaderFooterView& view : made) count += view.paragraphs.size();
  PyRef owner(records_owner(std::move(views), count));
  if (!owner) return nullptr;
  return list_of(made, [&](const HeaderFooterView& view) { return wrap_header_footer(owner.get(), view); });
}
}  // namespace

PyObject* document_headers(PyObject* self, PyObject*) {
  return shared_read(self, [&] { return header_footer_list(model_of(self).package.header_entries); });
}

PyObject* document_footers(PyObject* self, PyObject*) {
  return shared_read(self, [&] { return header_footer_list(model_of(self).package.footer_entries); });
}

PyObject* document_paragraph(PyObject* self, PyObject* args, PyObject* kwargs) {
  static constexpr Parameter kParameters[] = {{"paragraph", false, true}};
  PyObject* bound[1];
  if (!bind_arguments("paragraph", args, kwargs, kParameters, bound)) return nullptr;
  return shared_read(self, [&] { return resolve_paragraph_arg(self, bound[0]); });
}

// The key arrives as written, with no length added to a negative one, so doc[-1] raises IndexError
// and a slice raises TypeError.
PyObject* document_subscript(PyObject* self, PyObject* key) {
  return shared_read(self, [&] { return resolve_paragraph_arg(self, key); });
}

Py_ssize_t document_length(PyObject* self) {
  return with_shared_borrow(self, [&] {
    return static_cast<Py_ssize_t>(body_paragraphs(*as_document(self)->state).size());
  });
}

// Only text leaves this function, so the counts stay a local value and need no owner object. A
// refused borrow makes repr() raise.
PyObject* document_repr(PyObject* self) {
  return shared_read(self, [&] {
    const auto counts = unlocked_build([&] { return model::count_structure(model_of(self)); });
    return to_py("Document(paragraphs=" + std::to_string(counts.body_paragraphs) +
                 ", tables=" + std::to_string(counts.body_tables) +
                 ", sections=" + std::to_string(counts.sections) + ")");
  });
}

}  // namespace qo::python
