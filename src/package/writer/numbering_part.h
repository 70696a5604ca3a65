#pragma once
// "word/numbering.xml" written from the model's numbering definitions, only for a package that
// has no numbering part yet, and registered in the content types and the main part's
// relationships.
#include <expected>
#include <optional>

#include "model/numbering.h"
#include "package/writer/package_parts.h"
#include "package/writer/save_error.h"
#include "xml/xml_writer.h"

namespace qo::writer {

// Fails only when a registration must go into a part that cannot be edited.
std::expected<void, SaveError> write_numbering_part(const std::optional<model::NumberingDefinitions>& numbering,
                                                    PackageParts& parts);

// One w:lvl: start, format, suffix, text, justification and the indentation of its properties.
void write_numbering_level(xml::XmlWriter& writer, const model::ListLevel& level);

}  // namespace qo::writer
