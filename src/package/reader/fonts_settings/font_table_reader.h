#pragma once
// The font table part: one entry per w:font with a name, and the embedded-font references.
#include <optional>
#include <string_view>
#include <vector>

#include "model/font_table.h"
#include "xml/xml_node.h"

namespace qo::reader {

// The first child with this local name (embedRegular, embedBold, ...) with a non-empty r:id;
// a later child of the same name is never looked at.
std::optional<model::EmbeddedFontReference> read_embedded_font_ref(const xml::XmlElement& font,
                                                                   std::string_view local);

// None when w:name is missing or empty. `family` and `pitch` only from their fixed lists.
std::optional<model::FontTableEntry> read_font_entry(const xml::XmlElement& font);

// Every readable w:font child of the root, in document order; empty without a root.
std::vector<model::FontTableEntry> read_font_table(const xml::XmlElement* root);

}  // namespace qo::reader
