#include "edit/read_content_controls.h"

#include <utility>

#include "common/json/thread_scratch.h"
#include "edit/core/editing_doc.h"
#include "edit/read_session.h"
#include "edit/source/package_reads.h"
#include "edit/source/source_view.h"
#include "edit/source/story_parts.h"

namespace qo::edit {

std::expected<structured::ContentControlRead, ExportError> read_content_controls(
    const Document& opened, const controls::ControlReadOptions& options,
    const std::optional<structured::ContentControlQuery>& query, std::uint64_t chunk_limit) {
  auto validated = controls::validate_control_read_options(options);
  if (!validated) return std::unexpected(ExportError{std::move(validated.error())});
  if (!source::may_hold_content_controls(opened.entries)) {
    auto index = source::header_footer_story_index(opened.model, source::story_main_part(opened.entries));
    auto read = controls::read_collected_controls(controls::collect_without_controls(index), *validated, query);
    if (!read) return std::unexpected(ExportError{std::move(read.error())});
    return std::move(*read);
  }
  EditingDoc document;
  // The controls' read names no font: the view and the session gather none.
  auto view = source::build_source_view(export_model_copy(opened), source::collect_story_parts(opened.entries),
                                        seed::FontNames::Skip,
                                        &document.doc().value_arena());
  if (!view) return std::unexpected(source_view_failure(std::move(view.error())));
  json::release_thread_scratch();  // what held the model's JSON tree is not kept through the walk
  if (auto session = build_read_session(document, std::move(*view), nullptr, seed::FontNames::Skip); !session) {
    return std::unexpected(ExportError{session.error().message()});
  }
  const crdt::ReadTxn txn = document.doc().read();
  if (auto refusal = controls::check_session_content(txn)) return std::unexpected(ExportError{std::move(*refusal)});
  const controls::ControlBudget budget{validated->stories, query ? &*query : nullptr, validated->max_controls};
  auto collection = controls::collect_story_controls(document, txn, chunk_limit, &budget);
  if (!collection) return std::unexpected(ExportError{std::move(collection.error())});
  auto read = controls::read_collected_controls(std::move(*collection), *validated, query);
  if (!read) return std::unexpected(ExportError{std::move(read.error())});
  return std::move(*read);
}

}  // namespace qo::edit
