#include "parse/reader/notes_loader.h"

namespace qo::reader {

// Stand-ins until notes parts are read: a package without notes.
std::expected<std::vector<model::Note>, xml::DocxParseError> load_notes(const PackageEntryTable&,
                                                                        std::string_view, NoteKind,
                                                                        const ReadContext&) {
  return std::vector<model::Note>{};
}

SplitNotes split_separator_notes(std::vector<model::Note> notes) {
  return {std::move(notes), {}};
}

}  // namespace qo::reader
