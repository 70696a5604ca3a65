#pragma once
// The comments of a package, merged from the comments part and its companion parts.
#include <expected>
#include <vector>

#include "parse/model/comment.h"
#include "parse/reader/package_entries.h"
#include "parse/reader/read_context.h"

namespace qo::reader {

std::expected<std::vector<model::Comment>, xml::DocxParseError> open_comments_part(
    const PackageEntryTable& entries, const ReadContext& main);

}  // namespace qo::reader
