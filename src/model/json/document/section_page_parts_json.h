#pragma once
// JSON form of a section's line numbering, page numbering, page borders, background and
// document grid. Every member is optional; arrays hold exactly 4, 4, 7, 4 and 3 elements.
#include <cstddef>
#include <optional>
#include <string_view>

#include "common/json/error.h"
#include "common/json/fwd.h"
#include "common/json/value.h"
#include "model/section_page_parts.h"

namespace qo::model {

extern const json::Codec<LineNumbering> kLineNumberingJson;
extern const json::Codec<PageNumberingProperties> kPageNumberingPropertiesJson;
extern const json::Codec<PageBorders> kPageBordersJson;
extern const json::Codec<SectionBackground> kSectionBackgroundJson;
extern const json::Codec<DocumentGrid> kDocumentGridJson;

// Readers: null gives an absent record. Matchers: the field's position, or the field count
// for a key no field has. Value writers add the record under its key in the section object
// ("lineNumbers", "pageNumbering", "pageBorders", "background", "docGrid"); text writers write
// the record's object.

std::size_t match_line_numbering_field(std::string_view key);

std::size_t match_page_numbering_field(std::string_view key);

std::size_t match_page_borders_field(std::string_view key);

std::size_t match_section_background_field(std::string_view key);

json::Result<std::optional<DocumentGrid>> read_document_grid_from_value(const json::Value& value);
std::size_t match_document_grid_field(std::string_view key);

}  // namespace qo::model
