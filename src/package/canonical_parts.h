#pragma once
// Canonical forms of the package-level lists: the body's sections, media, headers and footers,
// relationships and charts. Each list converter yields one item per entry, in list order, and
// stops at the first failure.
#include <vector>

#include "package/canonical_members.h"
#include "model/document_body.h"
#include "model/parsed_docx.h"

namespace qo::model {

// One canonical section per range: {"properties", "content" (the range's blocks), "id" when set}.
// A range with start after end or end past the blocks fails with
// "S9 section content range is invalid".
std::expected<std::vector<CanonicalValue>, qo::package::DocxParseError> canonical_sections(
    const ParsedBody& body);

CanonicalMemberSequence canonical_images(const std::vector<MediaEntryItem>& entries);
CanonicalMemberSequence canonical_headers_footers(const std::vector<HeaderFooterEntry>& entries);
CanonicalMemberSequence canonical_relationships(const std::vector<RelationshipEntry>& entries);
CanonicalMemberSequence canonical_drawings(const std::vector<ChartEntry>& entries);

}  // namespace qo::model
