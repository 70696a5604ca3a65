#pragma once
// One w:tab element of a list level's tab list.
#include <optional>

#include "model/tab_stop.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Needs a w:pos with digits and a non-empty w:val; an alignment outside the known words becomes
// "left", a leader outside them is dropped.
std::optional<model::TabStop> read_tab_stop(const xml::XmlElement& tab);

}  // namespace qo::reader
