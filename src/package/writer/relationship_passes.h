#pragma once
// The relationship work of a save before the parts are written: pictures given as data URLs
// become media parts with image relationships, picture watermarks get theirs, new external
// hyperlinks get relationships, and afterwards the header and footer parts are registered.
// Every story is visited in the order main part, footnotes (separators first), endnotes,
// headers, footers; each edits the relationships part of the part it is written to.
#include <expected>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/relationship.h"
#include "package/writer/package_parts.h"
#include "package/writer/save_error.h"
#include "package/writer/save_request.h"

namespace qo::writer {

using RelationshipIndex = std::unordered_map<std::string_view, const model::Relationship*>;

// Relationship id to relationship; a later duplicate id replaces the earlier one.
RelationshipIndex index_relationships(const std::vector<model::Relationship>& relationships);

// The part a header or footer of the main part is written to: a relationship of the right type,
// internal, with a target that resolves. None when it is not written; an error for an unsafe
// target.
std::expected<std::optional<std::string>, SaveError> story_part_path(
    const RelationshipIndex& index, const std::string& key, bool header, std::string_view main_path);

std::expected<void, SaveError> write_image_relationships(SaveRequest& request,
                                                         const RelationshipIndex& index,
                                                         PackageParts& parts);
std::expected<void, SaveError> write_document_relationships(const SaveRequest& request,
                                                            const RelationshipIndex& index,
                                                            PackageParts& parts);
std::expected<void, SaveError> write_hyperlink_relationships(SaveRequest& request,
                                                             const RelationshipIndex& index,
                                                             PackageParts& parts);
std::expected<void, SaveError> register_header_footer_parts(const SaveRequest& request,
                                                            PackageParts& parts);
// A changed-paragraph save cannot add parts: every internal header and footer relationship must
// reach a part of the package.
std::expected<void, SaveError> check_selective_header_footer_parts(const SaveRequest& request,
                                                                   const PackageParts& parts);

}  // namespace qo::writer
