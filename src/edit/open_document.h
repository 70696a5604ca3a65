#pragma once
// Opening package bytes into a document: read, repair repeated paragraph ids, give each section
// its blocks, take the source digest.
#include <cstdint>
#include <expected>
#include <vector>

#include "edit/document.h"
#include "edit/engine_error.h"
#include "package/parse_limits.h"

namespace qo::edit {

std::expected<Document, EngineError> open_document(std::vector<std::uint8_t> bytes,
                                                   const package::ParseLimits& limits);

// The blocks [start, end) of the body; empty when the range does not lie inside it.
std::vector<model::BlockContent> section_blocks(const std::vector<model::BlockContent>& body,
                                                std::uint64_t start, std::uint64_t end);

}  // namespace qo::edit
