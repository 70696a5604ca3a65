/*
 * Produces a content-control listing or query result from an opened document, building no more
 * than the request needs. Options are validated first; a package that cannot hold controls is
 * answered from its story index, and a listing over its limit is refused from a census. Otherwise
 * a copy of the model passes through the source view, the read session, the collection and the
 * final read, each step using what the one before made.
 */
#include "edit/read_content_controls.h"

#include <algorithm>
#include <utility>

#include "common/json/thread_scratch.h"
#include "edit/core/editing_doc.h"
#include "edit/read_session.h"
#include "edit/source/inventory/control_census.h"
#include "edit/source/package_reads.h"
#include "edit/source/source_view.h"
#include "edit/source/story_parts.h"
#include "model/json/document/parsed_docx_read_back.h"

namespace qo::edit {

namespace {

// The refusal of a listing whose census counts more controls than it may list. The source view
// and the session would fail before the count on a model that does not read back, so such a
// model is left to them.
std::optional<structured::ExportFailure> census_refusal(const model::ParsedDocx& model_copy,
                                                        const source::StoryParts& parts,
                                                        const controls::ValidatedControlReadOptions& options,
                                                        std::uint64_t chunk_limit) {
  // Without a census there is no count to refuse on, and the full read goes on to decide.
  const auto census = source::census_listed_controls(model_copy, parts, {controls::kMaxControlDepth, chunk_limit});
  if (!census) return std::nullopt;
  std::uint64_t listed = 0;
  // Only the chosen stories count towards the limit: with 40 controls in one chosen category and 5
  // in another, 45 is checked, whatever the remaining categories hold.
  for (const structured::StoryCategory category : options.stories)
    listed += (*census)[static_cast<std::size_t>(category)];
  auto refusal = controls::check_listed_count(listed, options);
  if (!refusal || !model::read_back_cannot_fail(model_copy)) return std::nullopt;
  return refusal;
}

std::uint64_t whole_records(const controls::StoryControlCollection& collection) {
  return static_cast<std::uint64_t>(std::ranges::count_if(
      collection.controls, [](const controls::CollectedControl& control) { return !control.counted_only; }));
}

}  // namespace

std::expected<structured::ContentControlRead, ExportError> read_content_controls(
    const Document& opened, const controls::ControlReadOptions& options,
    const std::optional<structured::ContentControlQuery>& query, std::uint64_t chunk_limit, ControlReadWork* work) {
  ControlReadWork done;
  // A caller that wants no figures gets a local record, so the code below can write through the
  // pointer without testing it.
  if (work == nullptr) work = &done;
  auto validated = controls::validate_control_read_options(options);
  if (!validated) return std::unexpected(ExportError{std::move(validated.error())});
  if (!source::may_hold_content_controls(opened.entries)) {
    auto index = source::header_footer_story_index(opened.model, source::story_main_part(opened.entries));
    auto read = controls::read_collected_controls(controls::collect_without_controls(index), *validated, query);
    if (!read) return std::unexpected(ExportError{std::move(read.error())});
    return std::move(*read);
  }
  model::ParsedDocx model_copy = export_model_copy(opened);
  source::StoryParts parts = source::collect_story_parts(opened.entries);
  // The census takes no account of a query, so its count would say nothing about how many controls
  // match one.
  if (!query) {
    if (auto refusal = census_refusal(model_copy, parts, *validated, chunk_limit))
      return std::unexpected(ExportError{std::move(*refusal)});
  }
  // The document must exist before the view, which is given the document's value arena to build
  // with.
  EditingDoc document;
  // The controls' read names no font: the view and the session gather none.
  auto view = source::build_source_view(std::move(model_copy), std::move(parts), seed::FontNames::Skip,
                                        &document.doc().value_arena());
  if (!view) return std::unexpected(source_view_failure(std::move(view.error())));
  json::release_thread_scratch();  // what held the model's JSON tree is not kept through the walk
  if (auto session = build_read_session(document, std::move(*view), nullptr, seed::FontNames::Skip); !session) {
    return std::unexpected(ExportError{session.error().message()});
  }
  work->session = true;
  const crdt::ReadTxn txn = document.doc().read();
  if (auto refusal = controls::check_session_content(txn)) return std::unexpected(ExportError{std::move(*refusal)});
  // The budget points into the caller's query and is null for a listing; the query must stay in
  // place until collection ends.
  const controls::ControlBudget budget{validated->stories, query ? &*query : nullptr, validated->max_controls};
  auto collection = controls::collect_story_controls(document, txn, chunk_limit, &budget);
  if (!collection) return std::unexpected(ExportError{std::move(collection.error())});
  // Counted here because the next call moves the collection away.
  work->records = whole_records(*collection);
  auto read = controls::read_collected_controls(std::move(*collection), *validated, query);
  if (!read) return std::unexpected(ExportError{std::move(read.error())});
  return std::move(*read);
}

}  // namespace qo::edit
