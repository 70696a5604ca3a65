#pragma once
// The sections of a body as the body reader makes them from its top-level blocks.
#include <optional>
#include <vector>

#include "model/document_body.h"

namespace qo::reader {

// One section per top-level paragraph that carries section properties, plus one for the body's
// own properties (or the defaults) unless the last block closed a section; header and footer
// references are then passed down the sections. Every section's own content is empty.
std::vector<model::Section> sections_of_blocks(
    const std::vector<model::BlockContent>& blocks,
    const std::optional<model::SectionProperties>& final_properties);

}  // namespace qo::reader
