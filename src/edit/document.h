#pragma once
// What an opened document holds for its whole life: the model, the kept package entries, the
// source digest, the rendering resources, the id repairs made at open and the edit stamp.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/held_bytes.h"
#include "edit/core/edit_origin.h"
#include "edit/opened_paragraph_markup.h"
#include "edit/paragraph_identity.h"
#include "edit/paragraph_index.h"
#include "edit/rendering_resources.h"
#include "model/document_body.h"
#include "model/parsed_docx.h"
#include "package/reader/parts/package_entry.h"
#include "package/reader/parts/stored_archive.h"

namespace qo::edit {

// The opened package: a copy of its own (read from a file), or the caller's bytes viewed.
using PackageBytes = HeldBytes<std::vector<std::uint8_t>>;

struct Document {
  model::ParsedDocx model;
  // The package's entries; a deflated media part's bytes are let go after the open (the model
  // holds the picture, a save writes the part from `stored`).
  std::vector<reader::PackageEntry> entries;
  // The opened package as it was read, and where each entry's data stands in it: a save writes
  // the entries it does not change from there, as they stood.
  PackageBytes package_bytes;
  reader::StoredArchive stored;
  // The SHA-256 hex digest of package_bytes, or empty when the open did not need it: a save
  // then takes it.
  std::string source_digest;
  RenderingResources resources;
  RestampMap restamp_map;
  // Paragraphs that edits changed since the open: current id -> the id carried in the opened
  // main part. A save writes these paragraphs anew and keeps everything else as opened.
  std::map<std::string, std::string> edited_paragraphs;
  // The opened main part's paragraph markup, read at the first edit to judge what an edit may
  // rewrite.
  std::optional<OpenedBodyMarkup> opened_markup;
  std::string author = "python";
  std::string timestamp = "1970-01-01T00:00:00.000Z";
  EditOrigin origin = EditOrigin::Local;
  // The body's paragraphs by position and id; whatever changes the model drops it.
  std::unique_ptr<ParagraphIndexCache> paragraph_index = std::make_unique<ParagraphIndexCache>();

  const ParagraphIndex& paragraphs() const { return paragraph_index->get(model.package.document.content); }
};

}  // namespace qo::edit
