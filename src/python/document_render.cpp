// Document.register_font, register_image and render_png: the fonts and pictures a document
// renders with, and one display-list page rendered to PNG bytes.
#include <optional>
#include <span>
#include <string>

#include "edit/render_display_page.h"
#include "edit/render_registration.h"
#include "python/argument_binder.h"
#include "python/borrow.h"
#include "python/conversions.h"
#include "python/display_list_object.h"
#include "python/document_object.h"
#include "python/engine_errors.h"
#include "python/interpreter_lock.h"
#include "python/py_ref.h"
#include "python/result_objects.h"

namespace qo::python {
namespace {

// An empty result means the Python error is set. `value` must not be null, so a caller with an
// optional argument tests for its absence first.
std::optional<std::string> text_argument(const char* function, const char* name, PyObject* value) {
  if (!PyUnicode_Check(value)) {
    argument_type_error(function, name, "str", value);
    return std::nullopt;
  }
  return utf8_of(value);
}

// The bytes of a `bytes` object, borrowed from it; a bytearray or other buffer is refused.
std::optional<std::span<const std::uint8_t>> bytes_argument(const char* function, const char* name,
                                                            PyObject* value) {
  if (!PyBytes_Check(value)) {
    argument_type_error(function, name, "bytes", value);
    return std::nullopt;
  }
  // The span copies nothing and is good only while the bytes object lives; the caller's arguments
  // keep it alive for the length of the call.
  return std::span(reinterpret_cast<const std::uint8_t*>(PyBytes_AsString(value)),
                   static_cast<std::size_t>(PyBytes_Size(value)));
}

// An absent flag is false.
std::optional<bool> flag_argument(const char* function, const char* name, PyObject* value) {
  if (value == nullptr) return false;
  // Only True and False pass: 1, 0 and None raise TypeError rather than being read by their truth.
  if (!PyBool_Check(value)) {
    argument_type_error(function, name, "bool", value);
    return std::nullopt;
  }
  return value == Py_True;
}

// `page` through __index__; every failure of the conversion becomes IndexError naming str(page).
std::optional<std::uint64_t> page_index_argument(PyObject* page) {
  // Only an omitted page means the first one. An explicit None goes on to PyNumber_Index, fails
  // there and raises IndexError.
  if (page == nullptr) return 0;
  PyRef index(PyNumber_Index(page));
  if (index) {
    const unsigned long long value = PyLong_AsUnsignedLongLong(index.get());
    // A failed conversion returns the largest unsigned value, which is also a valid number, so the
    // pending error decides. A page of -1 fails here; one past the end of the list passes and is
    // left to render_display_page.
    if (!PyErr_Occurred()) return static_cast<std::uint64_t>(value);
  }
  PyErr_Clear();
  PyRef shown(shown_object(page));
  if (shown) PyErr_Format(PyExc_IndexError, "page index %U out of range", shown.get());
  return std::nullopt;
}

}  // namespace

PyObject* document_register_font(PyObject* self, PyObject* args, PyObject* kwargs) {
  static constexpr Parameter kParameters[] = {
      {"family", false, true}, {"data", false, true}, {"bold", true, false}, {"italic", true, false}};
  PyObject* bound[4];
  if (!bind_arguments("register_font", args, kwargs, kParameters, bound)) return nullptr;
  // The borrow comes first: a borrowed document reports that even for arguments of a wrong type.
  PyExclusiveBorrow borrow(*as_document(self)->borrows);
  if (!borrow.held()) return nullptr;
  // Arguments are checked in the order of the signature, so the first wrong one is reported, and
  // the document's resources are not touched until all have passed.
  const auto family = text_argument("register_font", "family", bound[0]);
  if (!family) return nullptr;
  const auto data = bytes_argument("register_font", "data", bound[1]);
  if (!data) return nullptr;
  const auto bold = flag_argument("register_font", "bold", bound[2]);
  if (!bold) return nullptr;
  const auto italic = flag_argument("register_font", "italic", bound[3]);
  if (!italic) return nullptr;
  // Writes to the resources that render_png reads with the lock released, which is why this method
  // needs the exclusive borrow.
  auto font = edit::register_font(as_document(self)->state->resources, *family, *data, *bold, *italic);
  if (!font) return engine_error_to_pyerr(std::move(font.error()));
  return to_py_u64(*font);
}

PyObject* document_register_image(PyObject* self, PyObject* args, PyObject* kwargs) {
  static constexpr Parameter kParameters[] = {
      {"rel_id", false, true}, {"data", false, true}, {"scope", true, false}, {"part", true, false}};
  PyObject* bound[4];
  if (!bind_arguments("register_image", args, kwargs, kParameters, bound)) return nullptr;
  PyExclusiveBorrow borrow(*as_document(self)->borrows);
  if (!borrow.held()) return nullptr;
  const auto rel_id = text_argument("register_image", "rel_id", bound[0]);
  if (!rel_id) return nullptr;
  const auto data = bytes_argument("register_image", "data", bound[1]);
  if (!data) return nullptr;
  std::optional<std::string> scope = std::string("body");
  // An omitted scope stays "body", while an explicit None is refused as not a str. That differs
  // from `part` below, where None means the same as leaving it out.
  if (bound[2] != nullptr) scope = text_argument("register_image", "scope", bound[2]);
  if (!scope) return nullptr;
  std::optional<std::string> part;
  if (bound[3] != nullptr && bound[3] != Py_None) {
    if (!PyUnicode_Check(bound[3])) {
      argument_type_error("register_image", "part", "str or None", bound[3]);
      return nullptr;
    }
    part = utf8_of(bound[3]);
    if (!part) return nullptr;
  }
  // `part` is passed as a view of the local string, which outlives the call.
  auto registered = edit::register_image(as_document(self)->state->resources, *rel_id, *data, *scope,
                                         part ? std::optional<std::string_view>(*part) : std::nullopt);
  if (!registered) return engine_error_to_pyerr(std::move(registered.error()));
  Py_RETURN_NONE;
}

PyObject* document_render_png(PyObject* self, PyObject* args, PyObject* kwargs) {
  static constexpr Parameter kParameters[] = {{"display_list", false, true}, {"page", false, false}};
  PyObject* bound[2];
  if (!bind_arguments("render_png", args, kwargs, kParameters, bound)) return nullptr;
  PySharedBorrow borrow(*as_document(self)->borrows);
  if (!borrow.held()) return nullptr;
  // Null can come with or without a Python error. The TypeError is added only when none is
  // pending, so an earlier error is not overwritten.
  const display::DisplayList* list = display_list_of(bound[0]);
  if (list == nullptr) {
    if (!PyErr_Occurred()) argument_type_error("render_png", "display_list", "DisplayList", bound[0]);
    return nullptr;
  }
  // Converted before the lock is released, because __index__ may run Python code.
  const auto page = page_index_argument(bound[1]);
  if (!page) return nullptr;
  // Declared outside the unlocked scope and filled within it, so that the error or the PNG becomes
  // a Python object only after the lock is back.
  std::optional<std::expected<raster::RenderedPage, edit::EngineError>> rendered;
  {
    // The list never changes and the argument tuple keeps it alive meanwhile.
    InterpreterLockRelease unlocked;
    // The resources are read here without the lock; the shared borrow keeps register_font and
    // register_image from changing them meanwhile.
    rendered.emplace(edit::render_display_page(as_document(self)->state->resources, *list, *page));
  }
  if (!*rendered) return engine_error_to_pyerr(std::move(rendered->error()));
  return wrap_png(PngData{std::move((*rendered)->png), (*rendered)->skipped_images});
}

}  // namespace qo::python
