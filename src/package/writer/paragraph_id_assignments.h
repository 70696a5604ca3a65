#pragma once
// Paragraph ids a save request imposes on paragraphs named by part and source ordinal: story
// assignments change the ids in the model's stories before they are written; part assignments
// re-stamp the opened text of a part, which then stands in for the part the writers would make.
#include <expected>
#include <functional>
#include <map>
#include <string>

#include "package/writer/package_parts.h"
#include "package/writer/relationship_passes.h"
#include "package/writer/save_error.h"
#include "package/writer/save_request.h"

namespace qo::writer {

// Part name, as the assignment gives it, to the re-stamped opened text of that part.
using PreparedParts = std::map<std::string, std::string, std::less<>>;

// Checks every id first ("{} is not a paragraph ID"), then applies the story assignments to the
// request and gives the prepared parts. A story that cannot be read back fails the save.
std::expected<PreparedParts, SaveError> apply_paragraph_id_assignments(
    const ParagraphIdAssignments& assignments, SaveRequest& request, const RelationshipIndex& index,
    const PackageParts& parts);

}  // namespace qo::writer
