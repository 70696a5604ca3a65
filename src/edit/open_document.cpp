#include "edit/open_document.h"

#include "common/ascii.h"
#include "package/reader/package_reader.h"

namespace qo::edit {
namespace {

// Lets go of the inflated bytes of the media parts a save writes from their stored data: the
// model's image records hold each picture's bytes, and nothing after the open reads a media
// part's bytes through its entry. Parts that are read again (XML, relationships, fonts) keep
// theirs, as do stored parts, which only view the package.
void release_media_content(Document& document) {
  if (!reader::describes_entries(document.stored, document.entries.size(), document.package_bytes.span())) return;
  for (std::size_t i = 0; i < document.entries.size(); ++i) {
    reader::PackageEntry& entry = document.entries[i];
    reader::StoredEntry& stored = document.stored.entries[i];
    if (entry.bytes.is_view() || !reader::carries_data(stored) ||
        !starts_with_ignoring_ascii_case(entry.name, "word/media/") ||
        ends_with_ignoring_ascii_case(entry.name, ".xml") ||
        ends_with_ignoring_ascii_case(entry.name, ".rels")) {
      continue;
    }
    stored.released_size = entry.bytes.size();
    entry.bytes = reader::EntryBytes();
  }
}

}  // namespace

std::span<const model::BlockContent> section_blocks(std::span<const model::BlockContent> body,
                                                    std::uint64_t start, std::uint64_t end) {
  if (start > end || end > body.size()) return {};
  return body.subspan(start, end - start);
}

std::expected<Document, EngineError> open_document(PackageBytes bytes,
                                                   const package::ParseLimits& limits) {
  reader::PackageReadOptions options;  // headers, footers, notes, variables on; seeded from the bytes
  options.font_parts = false;  // a Document keeps the entries themselves, not their Base64
  // The Document keeps the bytes as long as the entries.
  options.stored_entries = reader::StoredEntries::Viewed;
  auto parsed = reader::parse_docx_package(bytes.span(), options, limits);
  if (!parsed) return std::unexpected(EngineError{engine_error::Parse{std::move(parsed.error())}});
  parsed->open_flag = 0;  // read by nothing; cleared as the binding's open asks

  Document document;
  document.model = std::move(parsed->document);
  document.entries = std::move(parsed->entries);
  document.stored = std::move(parsed->stored);
  document.package_bytes = std::move(bytes);
  auto& body = document.model.package.document;
  collect_paragraph_identities(body.content, document.entries, document.restamp_map);
  release_media_content(document);
  // The reader hashes the package only when it generates text ids; a save hashes it otherwise.
  if (parsed->package_digest) document.source_digest = std::move(*parsed->package_digest);
  return document;
}

}  // namespace qo::edit
