/*
 * Turns a parsed model and its package entries into structured content by way of an editing
 * document that lives for one call. Control runs straight through: normalized options, story
 * parts, source view, read session, then the walk, and a step that fails returns its error at
 * once. source_view_failure sorts the view's errors into refusals and plain text, and
 * export_model_copy prepares a model that can be passed in.
 */
#include "edit/export_structured.h"

#include <utility>

#include "common/json/thread_scratch.h"
#include "edit/core/editing_doc.h"
#include "edit/export_walk/export_pass.h"
#include "edit/read_session.h"
#include "edit/source/source_view.h"
#include "edit/source/story_parts.h"

namespace qo::edit {

std::expected<structured::DocxStructuredContent, ExportError> export_structured_content(
    model::ParsedDocx model_copy, const std::vector<reader::PackageEntry>& entries,
    const structured::ExportOptions& options) {
  auto normalized = structured::normalize_export_options(options);
  if (!normalized) return std::unexpected(ExportError{std::move(normalized.error())});
  source::StoryParts parts = source::collect_story_parts(entries);
  // Declared ahead of the view because the view is built on this document's value arena, so the
  // arena is destroyed after the view.
  EditingDoc document;
  // The export names no font: the view and the session gather none.
  auto view = source::build_source_view(std::move(model_copy), std::move(parts), seed::FontNames::Skip,
                                        &document.doc().value_arena());
  if (!view) return std::unexpected(source_view_failure(std::move(view.error())));
  json::release_thread_scratch();  // what held the model's JSON tree is not kept through the walk
  if (auto session = build_read_session(document, std::move(*view), nullptr, seed::FontNames::Skip); !session) {
    return std::unexpected(ExportError{std::move(session.error())});
  }
  // The walk's allocations reuse what the seeding freed.
  return structured::build_export_content(document, *normalized);
}

ExportError source_view_failure(model::ReadBackError error) {
  if (error.kind == model::ReadBackError::Kind::TooLarge) {
    return structured::ExportFailure{structured::ExportFailureCode::LimitExceeded, std::nullopt,
                                     std::move(error.message)};
  }
  return std::move(error.message);
}

model::ParsedDocx export_model_copy(const Document& document) {
  // Restamping works on this copy, so the open document keeps the ids it has now.
  model::ParsedDocx copy = document.model;
  std::uint64_t ordinal = 0;
  restamp_paragraph_ids(copy.package.document.content, ordinal, document.restamp_map);
  return copy;
}

}  // namespace qo::edit
