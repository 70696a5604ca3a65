// Document.layout: a measured envelope paginated into a Layout with its display list.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "edit/layout_pages.h"
#include "layout/contract/layout_input_json.h"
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

// False, with the Python error set, for an envelope text too long to lay out.
bool refuse_oversized(std::uint64_t bytes) {
  auto size = edit::check_layout_input_size(bytes);
  if (!size) engine_error_to_pyerr(std::move(size.error()));
  return size.has_value();
}

// The envelope's text: a str is read in place (CPython keeps its UTF-8 form with it); anything
// else, and a str that is not valid text (a lone surrogate), is the text json.dumps makes of it,
// held here until the envelope is read.
struct EnvelopeText {
  std::optional<std::string> dumped;
  std::string_view borrowed;  // the str's own text, when nothing was dumped

  std::string_view text() const { return dumped ? std::string_view(*dumped) : borrowed; }
};

std::optional<EnvelopeText> envelope_text(PyObject* input) {
  if (PyUnicode_Check(input)) {
    // A str has at least as many UTF-8 bytes as characters: one past the limit in characters is
    // refused before its UTF-8 form is made.
    if (!refuse_oversized(static_cast<std::uint64_t>(PyUnicode_GetLength(input)))) return std::nullopt;
    Py_ssize_t size = 0;
    if (const char* bytes = PyUnicode_AsUTF8AndSize(input, &size))
      return EnvelopeText{std::nullopt, std::string_view(bytes, static_cast<std::size_t>(size))};
    PyErr_Clear();
  }
  auto dumped = json_dumps(input);
  if (!dumped) return std::nullopt;
  return EnvelopeText{std::move(dumped), {}};
}

// The envelope's records; none with the Python error set. The text goes once it is read.
std::optional<layout::Input> read_envelope(PyObject* input) {
  const auto envelope = envelope_text(input);
  if (!envelope || !refuse_oversized(envelope->text().size())) return std::nullopt;
  auto records = layout::read_layout_input(envelope->text());
  if (!records) {
    PyErr_Format(PyExc_ValueError, "invalid layout input: %s", records.error().display().c_str());
    return std::nullopt;
  }
  return std::move(*records);
}

}  // namespace

PyObject* document_layout(PyObject* self, PyObject* args, PyObject* kwargs) {
  static constexpr Parameter kParameters[] = {{"input", false, true}};
  PyObject* bound[1];
  if (!bind_arguments("layout", args, kwargs, kParameters, bound)) return nullptr;
  PySharedBorrow borrow(*as_document(self)->borrows);
  if (!borrow.held()) return nullptr;
  auto input = read_envelope(bound[0]);
  if (!input) return nullptr;
  std::optional<std::expected<edit::LaidOutPages, edit::EngineError>> laid_out;
  {
    InterpreterLockRelease unlocked;
    // Each thread lays out with its own store, never the document's registered fonts.
    laid_out.emplace(edit::layout_pages(std::move(*input), text::thread_font_store()));
  }
  if (!*laid_out) return engine_error_to_pyerr(std::move(laid_out->error()));
  edit::LaidOutPages& pages = **laid_out;
  LayoutData data;
  data.pages = pages.pages;
  data.json = std::move(pages.layout_json);
  data.display.text = std::move(pages.display_json);
  data.display.value = std::move(pages.display);
  return wrap_layout(std::move(data));
}

}  // namespace qo::python
