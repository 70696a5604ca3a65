#pragma once
// Opening package bytes into a document: read, repair repeated paragraph ids, take the source
// digest.
#include <cstdint>
#include <expected>
#include <span>
#include <vector>

#include "edit/document.h"
#include "edit/engine_error.h"
#include "package/parse_limits.h"

namespace qo::edit {

std::expected<Document, EngineError> open_document(PackageBytes bytes,
                                                   const package::ParseLimits& limits);

// The blocks [start, end) of the body, as a section range names them; empty when the range does
// not lie inside it. Sections are read through their ranges, so they always show the body as it
// is now and hold no copy of it.
std::span<const model::BlockContent> section_blocks(std::span<const model::BlockContent> body,
                                                    std::uint64_t start, std::uint64_t end);

}  // namespace qo::edit
