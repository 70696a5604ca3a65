// Document.export_structured and Document.export_markdown, and the module function
// render_docx_markdown, which renders structured content a caller already holds.
#include "edit/markdown/markdown_export.h"
#include "edit/structured/structured_content.h"
#include "python/argument_binder.h"
#include "python/borrow.h"
#include "python/class_types.h"
#include "python/document_object.h"
#include "python/engine_errors.h"
#include "python/export_options.h"
#include "python/interpreter_lock.h"
#include "python/json_bridge.h"

namespace qo::python {
namespace {

constexpr Parameter kExportParameters[] = {{"revision_view", true, true},
                                           {"stories", true, false},
                                           {"include_formatting", true, false},
                                           {"max_blocks", true, false},
                                           {"max_bytes", true, false}};

// The walk that turns the document into structured content is not in this release: the keywords
// and the options are checked as the finished methods check them, then the call reports that it
// is not available.
PyObject* document_export(const char* function, PyObject* self, PyObject* args, PyObject* kwargs) {
  PyObject* bound[5];
  if (!bind_arguments(function, args, kwargs, kExportParameters, bound)) return nullptr;
  PySharedBorrow borrow(*as_document(self)->borrows);
  if (!borrow.held()) return nullptr;
  const auto options = export_keywords_from_py(function, std::span<PyObject* const, 5>(bound));
  if (!options) return nullptr;
  if (auto refusal = structured::check_export_options(*options)) {
    return export_failure_to_pyerr(edit::EngineError{edit::engine_error::ExportRefused{std::move(*refusal)}});
  }
  return not_available(function);
}

PyObject* raise_invalid_content(const json::Error& error) {
  const std::string message = "invalid structured content: " + error.display();
  PyErr_SetString(PyExc_ValueError, message.c_str());
  return nullptr;
}

}  // namespace

PyObject* document_export_structured(PyObject* self, PyObject* args, PyObject* kwargs) {
  return document_export("export_structured", self, args, kwargs);
}

PyObject* document_export_markdown(PyObject* self, PyObject* args, PyObject* kwargs) {
  return document_export("export_markdown", self, args, kwargs);
}

PyObject* module_render_docx_markdown(PyObject*, PyObject* args, PyObject* kwargs) {
  static constexpr Parameter kParameters[] = {{"content", false, true}, {"max_bytes", true, false}};
  PyObject* bound[2];
  if (!bind_arguments("render_docx_markdown", args, kwargs, kParameters, bound)) return nullptr;
  const auto max_bytes = limit_argument("render_docx_markdown", "max_bytes", bound[1], markdown::kDefaultMaxBytes);
  if (!max_bytes) return nullptr;
  const auto text = json_dumps(bound[0]);
  if (!text) return nullptr;
  // Read with the interpreter lock held, as the content's text belongs to this call alone.
  auto content = structured::DocxStructuredContent::deserialize(*text);
  if (!content) return raise_invalid_content(content.error());
  std::expected<markdown::MarkdownExport, structured::ExportFailure> result;
  {
    InterpreterLockRelease unlocked;
    result = markdown::render_markdown(*content, *max_bytes);
  }
  if (!result) return export_failure_to_pyerr(edit::EngineError{edit::engine_error::ExportRefused{std::move(result.error())}});
  return json_loads(markdown::markdown_result_json(*result));
}

}  // namespace qo::python
