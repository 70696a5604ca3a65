#include "edit/open_document.h"

#include "common/sha256.h"
#include "package/reader/package_reader.h"
#include "text/font_store.h"

namespace qo::edit {
namespace {

std::optional<std::vector<model::Section>> materialise_sections(const model::ParsedBody& body) {
  if (!body.sections) return std::nullopt;
  std::vector<model::Section> sections;
  sections.reserve(body.sections->size());
  for (const auto& range : *body.sections) {
    sections.push_back({range.id, range.properties,
                        section_blocks(body.content, range.content_start, range.content_end)});
  }
  return sections;
}

}  // namespace

std::vector<model::BlockContent> section_blocks(const std::vector<model::BlockContent>& body,
                                                std::uint64_t start, std::uint64_t end) {
  if (start > end || end > body.size()) return {};
  return {body.begin() + static_cast<std::ptrdiff_t>(start),
          body.begin() + static_cast<std::ptrdiff_t>(end)};
}

std::expected<Document, EngineError> open_document(std::vector<std::uint8_t> bytes,
                                                   const package::ParseLimits& limits) {
  reader::PackageReadOptions options;  // seed absent; headers, footers, notes, variables on
  auto parsed = reader::parse_docx_package(bytes, options, limits);
  if (!parsed) return std::unexpected(EngineError{engine_error::Parse{std::move(parsed.error())}});
  parsed->open_flag = 0;  // read by nothing; cleared as the binding's open asks

  Document document;
  document.model = std::move(parsed->document);
  document.entries = std::move(parsed->entries);
  auto& body = document.model.package.document;
  collect_paragraph_identities(body.content, document.entries, document.restamp_map);
  document.sections = materialise_sections(body);
  document.source_digest = sha256_hex(bytes);
  document.resources.font_store = std::make_unique<text::FontStore>();
  return document;
}

}  // namespace qo::edit
