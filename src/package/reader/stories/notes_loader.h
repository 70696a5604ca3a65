#pragma once
// The footnotes and endnotes parts. Both calls of one open count against the one notes limit.
#include <expected>
#include <string_view>
#include <vector>

#include "model/note.h"
#include "package/reader/parts/package_entries.h"
#include "package/reader/content/read_context.h"

namespace qo::reader {

enum class NoteKind { Footnote, Endnote };

// A missing part, one without an element, or a root of another kind gives no notes. Content is
// resolved against the part's own relationships, else the main part's (`main.relationships`).
std::expected<std::vector<model::Note>, package::DocxParseError> load_notes(
    const PackageEntryTable& entries, std::string_view part_name, NoteKind kind,
    const ReadContext& main);

struct SplitNotes {
  std::vector<model::Note> notes;
  std::vector<model::Note> separators;
};

// Separates the separator and continuation notes from the notes proper.
SplitNotes split_separator_notes(std::vector<model::Note> notes);

}  // namespace qo::reader
