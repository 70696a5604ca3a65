// Document.save and Document.save_path: the options converted with the interpreter lock held,
// the package built with it released.
#include "common/utf8.h"
#include "edit/save_document.h"
#include "python/argument_binder.h"
#include "python/borrow.h"
#include "python/conversions.h"
#include "python/document_object.h"
#include "python/engine_errors.h"
#include "python/interpreter_lock.h"
#include "python/os_files.h"
#include "xml/unicode_text.h"

namespace qo::python {
namespace {

// The order fixes the slots of `bound` in document_save: 0 is `now`, 1 `update_modified_date`, 2
// `modified_by`. They are handed to save_options by position, so a reordering here must be matched
// there.
constexpr Parameter kSaveOptions[] = {
    {"now", true, false}, {"update_modified_date", true, false}, {"modified_by", true, false}};

// ValueError for a text argument holding a character that XML cannot carry, so the save writes
// neither bytes nor a file rather than losing it.
void unwritable_argument_error(const char* function, const char* name, char32_t code_point) {
  PyErr_Format(PyExc_ValueError, "%s() argument '%s' may not contain %s, which XML cannot carry", function, name,
               code_point_name(code_point).c_str());
}

// `now`, `update_modified_date`, `modified_by`, in that order; absent with TypeError set, or
// ValueError for a `modified_by` that XML cannot carry.
std::optional<edit::SaveOptions> save_options(const char* function, PyObject* now, PyObject* update,
                                              PyObject* modified_by, const edit::Document& state) {
  edit::SaveOptions options;
  // An explicit None counts the same as leaving `now` out.
  if (now != nullptr && now != Py_None) {
    if (!PyUnicode_Check(now)) {
      argument_type_error(function, "now", "str", now);
      return std::nullopt;
    }
    auto text = utf8_passing_surrogates(now);
    if (!text) return std::nullopt;
    options.now = std::move(*text);
  } else {
    // This reads the document itself, so the caller must already hold its borrow.
    options.now = state.timestamp;
  }
  // Only leaving the argument out keeps the default of SaveOptions; unlike the other two options,
  // an explicit None gets as far as the type check and raises TypeError.
  if (update != nullptr) {
    if (!PyBool_Check(update)) {
      argument_type_error(function, "update_modified_date", "bool", update);
      return std::nullopt;
    }
    // True and False are singletons, so comparing identity is enough once the type is known to be
    // bool.
    options.update_modified_date = update == Py_True;
  }
  if (modified_by != nullptr && modified_by != Py_None) {
    if (!PyUnicode_Check(modified_by)) {
      argument_type_error(function, "modified_by", "str", modified_by);
      return std::nullopt;
    }
    auto text = utf8_passing_surrogates(modified_by);
    if (!text) return std::nullopt;
    if (const auto unwritable = xml::first_unwritable_character(*text)) {
      unwritable_argument_error(function, "modified_by", *unwritable);
      return std::nullopt;
    }
    options.modified_by = std::move(*text);
  }
  return options;
}

// The guard's destructor takes the lock back on the way out, also when the engine throws, so the
// caller and the exception guard may use the Python API straight away.
std::expected<std::vector<std::uint8_t>, edit::EngineError> save_unlocked(const edit::Document& state,
                                                                          const edit::SaveOptions& options) {
  InterpreterLockRelease unlocked;
  return edit::save_document(state, options);
}

}  // namespace

PyObject* document_save(PyObject* self, PyObject* args, PyObject* kwargs) {
  PyObject* bound[3];
  if (!bind_arguments("save", args, kwargs, kSaveOptions, bound)) return nullptr;
  // Held until the function returns, and so across the unlocked save, when other Python threads
  // run and may call into this same document.
  PySharedBorrow borrow(*as_document(self)->borrows);
  if (!borrow.held()) return nullptr;
  const edit::Document& state = *as_document(self)->state;
  const auto options = save_options("save", bound[0], bound[1], bound[2], state);
  if (!options) return nullptr;
  auto bytes = save_unlocked(state, *options);
  if (!bytes) return engine_error_to_pyerr(std::move(bytes.error()));
  // Copies the bytes into a new Python object, so the vector can go at the end of the call. It
  // needs the lock, which save_unlocked has taken back by now.
  return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(bytes->data()),
                                   static_cast<Py_ssize_t>(bytes->size()));
}

PyObject* document_save_path(PyObject* self, PyObject* args, PyObject* kwargs) {
  static constexpr Parameter kParameters[] = {{"path", false, true},
                                              {"now", true, false},
                                              {"update_modified_date", true, false},
                                              {"modified_by", true, false}};
  // `path` takes slot 0, so the three save options sit one slot later than in document_save.
  PyObject* bound[4];
  if (!bind_arguments("save_path", args, kwargs, kParameters, bound)) return nullptr;
  PySharedBorrow borrow(*as_document(self)->borrows);
  if (!borrow.held()) return nullptr;
  // Filled by file_system_name and kept to the end, because raise_write_error needs the object
  // after the write.
  PyRef path;
  const auto name = file_system_name("save_path", "path", bound[0], path);
  if (!name) return nullptr;
  const edit::Document& state = *as_document(self)->state;
  const auto options = save_options("save_path", bound[1], bound[2], bound[3], state);
  if (!options) return nullptr;
  // Both results live outside the unlocked block: the block only records failures, and the Python
  // exceptions are raised after it, with the lock held again.
  std::expected<std::vector<std::uint8_t>, edit::EngineError> bytes;
  FileWrite written;
  {
    InterpreterLockRelease unlocked;
    bytes = edit::save_document(state, *options);
    // The target file is touched only once the engine has produced the whole package, so an engine
    // failure leaves an existing file as it was.
    if (bytes) {
      written = replace_file(*name, {reinterpret_cast<const char*>(bytes->data()), bytes->size()});
    }
  }
  // Tested before `written`, which stays at its default when the engine failed.
  if (!bytes) return engine_error_to_pyerr(std::move(bytes.error()));
  if (written.failed()) return raise_write_error(written, path.get());
  Py_RETURN_NONE;
}

}  // namespace qo::python
