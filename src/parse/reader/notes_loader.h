#pragma once
// The footnotes and endnotes parts.
#include <expected>
#include <string_view>
#include <vector>

#include "parse/model/note.h"
#include "parse/reader/package_entries.h"
#include "parse/reader/read_context.h"

namespace qo::reader {

enum class NoteKind { Footnote, Endnote };

std::expected<std::vector<model::Note>, xml::DocxParseError> load_notes(
    const PackageEntryTable& entries, std::string_view part_name, NoteKind kind,
    const ReadContext& main);

struct SplitNotes {
  std::vector<model::Note> notes;
  std::vector<model::Note> separators;
};

// Separates the separator and continuation notes from the notes proper.
SplitNotes split_separator_notes(std::vector<model::Note> notes);

}  // namespace qo::reader
