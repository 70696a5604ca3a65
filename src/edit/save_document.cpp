/*
 * Turns the document's state into a request for the package writer and returns the bytes it
 * produces. The seed, clock and core properties are set for both kinds of save; then either the
 * whole model is copied in, or just the body and the positions of the edited paragraphs. The
 * writer also gets the opened entries and the original package bytes. Nothing is written back to
 * the document, and a failed position lookup ends the save before the writer runs.
 */
#include "edit/save_document.h"

#include "common/sha256.h"

#include "package/writer/save_driver.h"

namespace qo::edit {
namespace {

// The full save's request: a copy of the model with the original paragraph ids put back.
void fill_full_save(const Document& state, writer::SaveRequest& request) {
  const model::DocxPackage& package = state.model.package;
  request.document.content = package.document.content;  // shared blocks, copied on write
  request.document.final_section_properties = package.document.final_section_properties;
  request.document.custom_root_bindings = package.document.custom_root_bindings;
  request.document.comments = package.document.comments;
  std::uint64_t ordinal = 0;
  // Works on the request's content, not the model's, so the open document keeps its current ids.
  // The ordinal starts at zero for the whole body.
  restamp_paragraph_ids(request.document.content, ordinal, state.restamp_map);
  // Parts the model does not hold are skipped, which leaves the request's own defaults in place.
  if (package.header_entries) request.headers = *package.header_entries;
  if (package.footer_entries) request.footers = *package.footer_entries;
  if (package.footnotes) request.footnotes = *package.footnotes;
  if (package.endnotes) request.endnotes = *package.endnotes;
  if (package.footnote_separators) request.footnote_separators = *package.footnote_separators;
  if (package.endnote_separators) request.endnote_separators = *package.endnote_separators;
  for (const model::RelationshipEntry& entry : package.relationship_entries) {
    request.relationships.push_back(entry.record);
  }
  request.numbering = package.numbering;
  // No operation of the document edits comments, so the opened comment parts stand.
  request.comments_unchanged = true;
}

// The edited-paragraph save's request: the body as it stands and where each edited paragraph is.
std::expected<void, EngineError> fill_edited_paragraph_save(const Document& state, writer::SaveRequest& request) {
  std::vector<writer::EditedParagraph> edited;
  edited.reserve(state.edited_paragraphs.size());
  for (const auto& [id, opened_id] : state.edited_paragraphs) {
    // Edits are recorded by paragraph id, so each position is looked up at save time. One id that
    // can't be found fails the whole save instead of dropping that edit.
    auto position = state.paragraphs().position_of(id);
    if (!position) return std::unexpected(std::move(position.error()));
    edited.push_back({*position, opened_id});
  }
  // With no edits the request carries neither a body nor any edited paragraph.
  if (!edited.empty()) request.document.content = state.model.package.document.content;
  request.edited_paragraphs = std::move(edited);
  return {};
}

}  // namespace

std::expected<std::vector<std::uint8_t>, EngineError> save_document(const Document& state,
                                                                    const SaveOptions& options) {
  writer::SaveRequest request;
  // Without a recorded digest the seed is hashed from the opened package's bytes, so it depends on
  // the input alone and repeated saves agree.
  request.determinism_seed =
      state.source_digest.empty() ? sha256_hex(state.package_bytes.span()) : state.source_digest;
  request.clock = options.now;
  request.core_properties.modified_by = options.modified_by;
  request.core_properties.update_modified_date = options.update_modified_date;
  if (options.full) {
    fill_full_save(state, request);
  } else if (auto filled = fill_edited_paragraph_save(state, request); !filled) {
    return std::unexpected(std::move(filled.error()));
  }
  // Borrows the document's bytes and stored data, so the document must stay alive and unchanged
  // until the writer returns.
  const writer::StoredPackage stored{state.package_bytes.span(), &state.stored};
  auto bytes = writer::write_package(std::move(request), state.entries, stored);
  if (!bytes) return std::unexpected(EngineError{engine_error::Parse{bytes.error().to_parse_error()}});
  return std::move(*bytes);
}

}  // namespace qo::edit
