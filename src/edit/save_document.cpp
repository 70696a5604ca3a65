#include "edit/save_document.h"

#include "package/writer/save_driver.h"

namespace qo::edit {

std::expected<std::vector<std::uint8_t>, EngineError> save_document(const Document& state,
                                                                    const SaveOptions& options) {
  const model::DocxPackage& package = state.model.package;
  writer::SaveRequest request;
  request.document.content = package.document.content;  // shared blocks, copied on write
  request.document.final_section_properties = package.document.final_section_properties;
  request.document.custom_root_bindings = package.document.custom_root_bindings;
  request.document.comments = package.document.comments;
  std::uint64_t ordinal = 0;
  restamp_paragraph_ids(request.document.content, ordinal, state.restamp_map);

  request.determinism_seed = state.source_digest;
  request.clock = options.now;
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
  request.core_properties.modified_by = options.modified_by;
  request.core_properties.update_modified_date = options.update_modified_date;
  // No operation of the document edits comments, so the opened comment parts stand.
  request.comments_unchanged = true;

  auto bytes = writer::write_package(std::move(request), state.entries);
  if (!bytes) return std::unexpected(EngineError{engine_error::Parse{std::move(bytes.error())}});
  return std::move(*bytes);
}

}  // namespace qo::edit
