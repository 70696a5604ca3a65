#pragma once
// The section properties element (w:sectPr) of a section break or of the body's last section.
#include <optional>
#include <string>

#include "model/note_properties.h"
#include "model/section_properties.h"
#include "xml/xml_writer.h"

namespace qo::writer {

// The whole w:sectPr element, or empty text when nothing is to be written. Children follow the
// schema order; w:evenAndOddHeaders is a document setting and is left to the settings part.
std::string write_section_properties(const model::SectionProperties& section);

// w:footnotePr (footnotes) or w:endnotePr, when any of its fields is set.
void write_note_properties(xml::XmlWriter& writer,
                           const std::optional<model::NoteProperties>& properties, bool footnotes);

bool section_has_line_numbering(const model::SectionProperties& section);
bool section_has_columns(const model::SectionProperties& section);

}  // namespace qo::writer
