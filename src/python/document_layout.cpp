// Document.layout: a measured envelope paginated into a Layout with its display list.
#include <optional>
#include <string>

#include "edit/layout_pages.h"
#include "layout/contract/layout_input_json.h"
#include "layout/contract/layout_result_json.h"
#include "layout/display_list/display_list_json.h"
#include "python/argument_binder.h"
#include "python/borrow.h"
#include "python/conversions.h"
#include "python/document_object.h"
#include "python/engine_errors.h"
#include "python/interpreter_lock.h"
#include "python/json_bridge.h"
#include "python/result_objects.h"
#include "text/font_store.h"

namespace qo::python {
namespace {

// A str is the envelope's text itself; anything else, and a str that is not valid text (a lone
// surrogate), becomes the text json.dumps makes of it.
std::optional<std::string> envelope_text(PyObject* input) {
  if (PyUnicode_Check(input)) {
    if (auto text = utf8_of(input)) return text;
    PyErr_Clear();
  }
  return json_dumps(input);
}

}  // namespace

PyObject* document_layout(PyObject* self, PyObject* args, PyObject* kwargs) {
  static constexpr Parameter kParameters[] = {{"input", false, true}};
  PyObject* bound[1];
  if (!bind_arguments("layout", args, kwargs, kParameters, bound)) return nullptr;
  PySharedBorrow borrow(*as_document(self)->borrows);
  if (!borrow.held()) return nullptr;
  const auto text = envelope_text(bound[0]);
  if (!text) return nullptr;
  auto input = layout::read_layout_input(*text);
  if (!input) {
    PyErr_Format(PyExc_ValueError, "invalid layout input: %s", input.error().display().c_str());
    return nullptr;
  }
  std::optional<std::expected<edit::LaidOutPages, edit::EngineError>> laid_out;
  {
    InterpreterLockRelease unlocked;
    // Each thread lays out with its own store, never the document's registered fonts.
    laid_out.emplace(edit::layout_pages(*input, text::thread_font_store()));
  }
  if (!*laid_out) return engine_error_to_pyerr(std::move(laid_out->error()));
  edit::LaidOutPages& pages = **laid_out;
  LayoutData data;
  data.pages = pages.result.pages.size();
  data.json = layout::layout_result_text(pages.result);
  data.display.text = display::write_display_list(pages.display);
  data.display.value = std::move(pages.display);
  return wrap_layout(std::move(data));
}

}  // namespace qo::python
