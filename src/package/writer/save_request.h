#pragma once
// What a save hands the package writer: the document's records with the paragraph ids the caller
// restored, the determinism inputs, the core-property options, and the optional selective and
// paragraph-id requests. The opened package's entries travel beside it, read only.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/document_body.h"
#include "model/header_footer.h"
#include "model/note.h"
#include "model/numbering.h"
#include "model/relationship.h"
#include "package/reader/parts/package_entry.h"

namespace qo::writer {

using PackageEntry = reader::PackageEntry;

struct CorePropertiesOptions {
  std::optional<std::string> modified_by;  // absent or empty leaves cp:lastModifiedBy alone
  bool update_modified_date = false;       // stamp dcterms:modified with the save's clock
};

// One source paragraph addressed by its path of child-element positions from the root of the
// opened main part, and the index of its block in the model's body.
struct SourceParagraph {
  std::vector<std::uint32_t> path;
  std::uint64_t block_index = 0;
};

struct SourceParagraphs {
  std::string main_part_digest;  // SHA-256 hex of the main part the paths address
  std::vector<SourceParagraph> paragraphs;
};

// A body paragraph that edits changed since the package was opened: its ordinal among the body's
// paragraphs (document order through table cells and block content controls, raw XML blocks
// skipped) and the paragraph id it carries in the opened main part.
struct EditedParagraph {
  std::uint64_t ordinal = 0;
  std::string opened_id;
};

struct SelectiveSave {
  std::vector<std::string> changed_paragraph_ids;
  std::optional<SourceParagraphs> source_paragraphs;
};

// One paragraph of the story read from `part_name`, named by its source ordinal.
struct StoryParagraphIdAssignment {
  std::string part_name;
  std::uint32_t source_ordinal = 0;
  std::string paragraph_id;
};

// Paragraphs of one part's opened text: (source ordinal, paragraph id) pairs.
struct PartParagraphIdAssignment {
  std::string part_name;
  std::vector<std::pair<std::uint32_t, std::string>> paragraph_ids;
};

struct ParagraphIdAssignments {
  std::vector<StoryParagraphIdAssignment> stories;
  std::vector<PartParagraphIdAssignment> parts;
};

struct SaveRequest {
  model::DocumentBody document;  // body blocks, sections, final section properties, comments
  std::string determinism_seed;  // the source digest: 64 hexadecimal digits
  std::string clock;             // UTC ISO-8601 with milliseconds
  std::vector<model::HeaderFooterEntry> headers;  // each with the main part's relationship id
  std::vector<model::HeaderFooterEntry> footers;
  std::vector<model::Note> footnotes;
  std::vector<model::Note> endnotes;
  std::vector<model::Note> footnote_separators;
  std::vector<model::Note> endnote_separators;
  std::vector<model::Relationship> relationships;  // the main part's, as read at open
  std::optional<model::NumberingDefinitions> numbering;
  CorePropertiesOptions core_properties;
  std::optional<SelectiveSave> selective;  // absent for a full save
  // Present for an edited-paragraph save: every entry of the opened package is kept as it was but
  // for these paragraphs of the main part and, when asked, the core properties. Such a save
  // reads only the body blocks, the determinism inputs and the core-property options.
  std::optional<std::vector<EditedParagraph>> edited_paragraphs;
  std::optional<ParagraphIdAssignments> paragraph_id_assignments;
  // The opened comment parts are to be carried as they are.
  bool comments_unchanged = false;
};

}  // namespace qo::writer
