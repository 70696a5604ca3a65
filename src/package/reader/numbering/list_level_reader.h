#pragma once
// One w:lvl element of the numbering part: the level's format, text, justification and the few
// paragraph and run properties a list marker uses.
#include <optional>
#include <string>

#include "model/numbering.h"
#include "xml/xml_node.h"

namespace qo::reader {

// None without a w:ilvl from 0 to 8. Pure; never fails.
std::optional<model::ListLevel> read_numbering_part(const xml::XmlElement& level);

// The same in two steps, for a reader that keeps the level in place: the element's w:ilvl when it
// is one from 0 to 8, and the level read with that index into a default-made `level`.
std::optional<double> list_level_index(const xml::XmlElement& element);
void read_list_level_into(const xml::XmlElement& element, double ilvl, model::ListLevel& level);

// The number-format name of a w:numFmt from the known vocabulary; "custom" formats of zeros
// ending in "1" give the decimalZero names. None for anything else.
std::optional<std::string> numbering_format_value(const xml::XmlElement* num_fmt);

}  // namespace qo::reader
