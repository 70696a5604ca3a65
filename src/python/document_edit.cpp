// Document.replace_text: the one editing method.
#include "edit/replace_text.h"
#include "python/argument_binder.h"
#include "python/borrow.h"
#include "python/conversions.h"
#include "python/document_object.h"
#include "python/edit_object.h"
#include "python/engine_errors.h"

namespace qo::python {

// Runs one paragraph edit with the interpreter lock held throughout and returns its record as a
// Python object. The exclusive borrow lasts until the method returns, so it covers the change
// itself.
PyObject* document_replace_text(PyObject* self, PyObject* args, PyObject* kwargs) {
  static constexpr Parameter kParameters[] = {{"para_id", false, true}, {"text", false, true}};
  PyObject* bound[2];
  if (!bind_arguments("replace_text", args, kwargs, kParameters, bound)) return nullptr;
  // The borrow comes first: a borrowed document reports that even for arguments of a wrong type.
  PyExclusiveBorrow borrow(*as_document(self)->borrows);
  if (!borrow.held()) return nullptr;
  const char* names[] = {"para_id", "text"};
  std::optional<std::string> values[2];
  // Arguments are checked and converted one after the other, so a para_id of a wrong type is
  // reported before text is looked at. Both conversions finish before the edit starts.
  for (int i = 0; i < 2; ++i) {
    if (!PyUnicode_Check(bound[i])) {
      argument_type_error("replace_text", names[i], "str", bound[i]);
      return nullptr;
    }
    values[i] = utf8_passing_surrogates(bound[i]);
    if (!values[i]) return nullptr;
  }
  edit::Document& state = *as_document(self)->state;
  // The author, timestamp and origin come from the document, not from the call.
  const edit::EditStamp stamp{state.author, state.timestamp, state.origin, false};
  auto record = edit::replace_paragraph_text(state, *values[0], *values[1], stamp);
  if (!record) return engine_error_to_pyerr(std::move(record.error()));
  return wrap_edit(edit_view(std::move(*record)));
}

}  // namespace qo::python
