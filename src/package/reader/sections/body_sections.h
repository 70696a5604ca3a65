#pragma once
// The sections of a body as the reader makes them from its top-level blocks: ranges of them.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/document_body.h"

namespace qo::reader {

// One section per top-level paragraph that carries section properties, plus one for the body's
// own properties (or the defaults) unless the last block closed a section; header and footer
// references are then passed down the sections. Each section covers the blocks after the previous
// one's end up to and including its closing paragraph; the last one, up to the end of the body.
std::vector<model::SectionRange> section_ranges_of_blocks(
    const std::vector<model::BlockContent>& blocks,
    const std::optional<model::SectionProperties>& final_properties);

}  // namespace qo::reader
