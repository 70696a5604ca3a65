// Document.list_content_controls and Document.find_content_controls: the content controls of a
// snapshot of the document, all of them or those matching one query.
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/json/emit.h"
#include "common/json/thread_scratch.h"
#include "common/json/text_reader.h"
#include "edit/read_content_controls.h"
#include "python/argument_binder.h"
#include "python/borrow.h"
#include "python/document_object.h"
#include "python/engine_errors.h"
#include "python/export_options.h"
#include "python/interpreter_lock.h"
#include "python/json_bridge.h"

namespace qo::python {
namespace {

// The compact JSON text of the read.
std::string control_read_json_text(const structured::ContentControlRead& read) {
  std::string text;
  text.reserve(128);
  json::Sink sink = json::Sink::text(text);
  {
    // The emitter has a scope of its own so that it is finished before the text is returned.
    json::Emitter out(sink);
    read.serialize(out);
  }
  return text;
}

// The query as `json.dumps` writes it, read as one query; absent with the Python error set.
std::optional<structured::ContentControlQuery> query_from_py(PyObject* query) {
  // Going through JSON lets one reader check the query's shape, whatever Python objects it was
  // built from. A failure in json_dumps keeps its own Python error; a failure in reading becomes a
  // ValueError.
  const auto text = json_dumps(query);
  if (!text) return std::nullopt;
  json::TextReader reader(*text);
  auto read = structured::ContentControlQuery::deserialize(reader);
  // A query must use up the whole text. The end is tested only after a successful read, and ok()
  // fills in otherwise, so the message below reports the read's error when there is one and the
  // end's error if not.
  json::Status end = read ? reader.expect_end() : json::ok();
  if (read && !end) end = std::unexpected(reader.stamp(std::move(end.error())));
  if (!read || !end) {
    const std::string message = "invalid query: " + (read ? end.error() : read.error()).display();
    PyErr_SetString(PyExc_ValueError, message.c_str());
    return std::nullopt;
  }
  return std::move(*read);
}

// Reads the controls with the interpreter lock released; the result reaches Python as JSON text.
PyObject* read_controls(DocumentObject* document, std::optional<std::vector<std::string>> stories,
                        std::uint32_t max_controls, std::uint32_t max_bytes,
                        const std::optional<structured::ContentControlQuery>& query) {
  // Options are checked while the lock is still held, because a refusal leaves a Python error set.
  auto options = control_read_options_from_py(std::move(stories), max_controls, max_bytes);
  if (!options) return nullptr;
  std::expected<std::string, edit::EngineError> text;
  {
    // Python objects must not be touched until this block ends. The shared borrow taken by the
    // calling method stays in force throughout, as other threads can run now.
    InterpreterLockRelease unlocked;
    const json::ThreadScratchRelease scratch;  // the thread keeps no memory of the export
    const edit::Document& state = *document->state;
    auto read = edit::read_content_controls(state, *options, query);
    if (read) {
      text = control_read_json_text(*read);
    } else {
      // The failure leaves the block as a value, since raising it needs the lock.
      text = std::unexpected(export_error_of(std::move(read.error())));
    }
  }
  if (!text) return export_failure_to_pyerr(std::move(text.error()));
  return json_loads(*text);
}

// The stories and the two limits, converted in that order.
struct ControlKeywords {
  std::optional<std::vector<std::string>> stories;
  std::uint32_t max_controls = controls::kDefaultMaxControls;
  std::uint32_t max_bytes = structured::kDefaultMaxBytes;
};

// The slots must arrive as stories, max_controls, max_bytes, the order both parameter tables below
// use. Conversion stops at the first failure, so a call with a bad stories and a bad max_bytes
// gets the error about stories.
std::optional<ControlKeywords> control_keywords_from_py(const char* function, std::span<PyObject* const, 3> bound) {
  ControlKeywords keywords;
  if (!stories_argument(function, bound[0], keywords.stories)) return std::nullopt;
  const auto max_controls = limit_argument(function, "max_controls", bound[1], controls::kDefaultMaxControls);
  if (!max_controls) return std::nullopt;
  const auto max_bytes = limit_argument(function, "max_bytes", bound[2], structured::kDefaultMaxBytes);
  if (!max_bytes) return std::nullopt;
  keywords.max_controls = *max_controls;
  keywords.max_bytes = *max_bytes;
  return keywords;
}

}  // namespace

// The three parameters are keyword-only, so a positional argument is refused. The read gets
// nullopt as its query, which is what sets a listing apart from a find.
PyObject* document_list_content_controls(PyObject* self, PyObject* args, PyObject* kwargs) {
  static constexpr Parameter kParameters[] = {
      {"stories", true, false}, {"max_controls", true, false}, {"max_bytes", true, false}};
  PyObject* bound[3];
  if (!bind_arguments("list_content_controls", args, kwargs, kParameters, bound)) return nullptr;
  auto* document = as_document(self);
  PySharedBorrow borrow(*document->borrows);
  // The borrow precedes the conversion of the arguments, so a refused borrow is reported ahead of
  // a bad stories or limit. It ends when this method returns, after the read.
  if (!borrow.held()) return nullptr;
  auto keywords = control_keywords_from_py("list_content_controls", std::span<PyObject* const, 3>(bound));
  if (!keywords) return nullptr;
  return read_controls(document, std::move(keywords->stories), keywords->max_controls, keywords->max_bytes,
                       std::nullopt);
}

PyObject* document_find_content_controls(PyObject* self, PyObject* args, PyObject* kwargs) {
  static constexpr Parameter kParameters[] = {
      {"query", false, true}, {"stories", true, false}, {"max_controls", true, false}, {"max_bytes", true, false}};
  PyObject* bound[4];
  if (!bind_arguments("find_content_controls", args, kwargs, kParameters, bound)) return nullptr;
  auto* document = as_document(self);
  PySharedBorrow borrow(*document->borrows);
  if (!borrow.held()) return nullptr;
  // Slot 0 is the query, so the shared converter gets slots 1 to 3.
  auto keywords = control_keywords_from_py("find_content_controls", std::span<PyObject* const, 3>(bound + 1, 3));
  if (!keywords) return nullptr;
  // Converted last: a call with a bad limit and a bad query reports the limit.
  auto query = query_from_py(bound[0]);
  if (!query) return nullptr;
  return read_controls(document, std::move(keywords->stories), keywords->max_controls, keywords->max_bytes, query);
}

}  // namespace qo::python
