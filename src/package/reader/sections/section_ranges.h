#pragma once
// Turning the body's sections into ranges of its top-level blocks.
#include "model/document_body.h"

namespace qo::reader {

// Each section covers the blocks after the previous section's end up to and including the next
// top-level paragraph that carries section properties; the section count never changes, and
// sections beyond the last end get the empty range at the end of the body.
model::ParsedBody build_sections(model::DocumentBody body);

}  // namespace qo::reader
