// Document.export_structured and Document.export_markdown, and the module function
// render_docx_markdown, which renders structured content a caller already holds.
#include "common/json/emit.h"
#include "common/json/thread_scratch.h"
#include "edit/export_structured.h"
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
#include "python/json_objects.h"
#include "python/py_ref.h"

namespace qo::python {
namespace {

constexpr Parameter kExportParameters[] = {{"revision_view", true, true},
                                           {"stories", true, false},
                                           {"include_formatting", true, false},
                                           {"max_blocks", true, false},
                                           {"max_bytes", true, false}};

// The compact JSON text of the content.
std::string content_json_text(const structured::DocxStructuredContent& content) {
  std::string text;
  text.reserve(128);
  json::Sink sink = json::Sink::text(text);
  {
    json::Emitter out(sink);
    content.serialize(out);
  }
  return text;
}

// The objects `json_loads(markdown_result_json(result))` makes, made from the result's writes
// rather than from their text, with the Markdown text decoded straight from its bytes rather than
// written as a JSON string.
PyObject* markdown_result_objects(markdown::MarkdownExport& result) {
  PyRef text(PyUnicode_DecodeUTF8(result.markdown.data(), static_cast<Py_ssize_t>(result.markdown.size()), nullptr));
  if (!text) {
    PyErr_Clear();  // a text strict decoding refuses goes the JSON road whole
    return json_loads(markdown::markdown_result_json(result));
  }
  std::string().swap(result.markdown);
  PyRef objects(objects_of_writes([&](json::Emitter& out) { markdown::write_markdown_result(out, result); }));
  if (!objects) objects = PyRef(json_loads(markdown::markdown_result_json(result)));
  if (!objects || PyDict_SetItemString(objects.get(), "markdown", text.get()) != 0) return nullptr;
  return objects.release();
}

// Exports the document with the interpreter lock released, then renders it as Markdown when
// asked; the content reaches Python as JSON text, the Markdown text as itself.
PyObject* document_export(const char* function, bool markdown, PyObject* self, PyObject* args, PyObject* kwargs) {
  PyObject* bound[5];
  if (!bind_arguments(function, args, kwargs, kExportParameters, bound)) return nullptr;
  auto* document = as_document(self);
  PySharedBorrow borrow(*document->borrows);
  if (!borrow.held()) return nullptr;
  const auto options = export_keywords_from_py(function, std::span<PyObject* const, 5>(bound));
  if (!options) return nullptr;
  std::expected<std::string, edit::EngineError> text;
  std::optional<markdown::MarkdownExport> rendered_markdown;
  {
    InterpreterLockRelease unlocked;
    const json::ThreadScratchRelease scratch;  // the thread keeps no memory of the export
    const edit::Document& state = *document->state;
    auto content = edit::export_structured_content(edit::export_model_copy(state), state.entries, *options);
    if (!content) {
      text = std::unexpected(export_error_of(std::move(content.error())));
    } else if (!markdown) {
      text = content_json_text(*content);
    } else if (auto rendered = markdown::render_markdown(*content, options->max_bytes)) {
      rendered_markdown = std::move(*rendered);
    } else {
      text = std::unexpected(edit::EngineError{edit::engine_error::ExportRefused{std::move(rendered.error())}});
    }
    content = {};  // the content is done with once written or rendered
  }
  if (rendered_markdown) return markdown_result_objects(*rendered_markdown);
  if (!text) return export_failure_to_pyerr(std::move(text.error()));
  return json_loads(*text);
}

PyObject* raise_invalid_content(const json::Error& error) {
  const std::string message = "invalid structured content: " + error.display();
  PyErr_SetString(PyExc_ValueError, message.c_str());
  return nullptr;
}

}  // namespace

PyObject* document_export_structured(PyObject* self, PyObject* args, PyObject* kwargs) {
  return document_export("export_structured", false, self, args, kwargs);
}

PyObject* document_export_markdown(PyObject* self, PyObject* args, PyObject* kwargs) {
  return document_export("export_markdown", true, self, args, kwargs);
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
  return markdown_result_objects(*result);
}

}  // namespace qo::python
