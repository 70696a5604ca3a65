#pragma once
// The comments of a package, merged from the comments part and its companion parts.
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/comment.h"
#include "package/reader/stories/comment_companions.h"
#include "package/reader/parts/package_entries.h"
#include "package/reader/content/read_context.h"
#include "xml/xml_node.h"

namespace qo::reader {

// Reads "word/comments.xml" with its own relationships (else the main part's) and the companion
// parts; comment content is read without numbering definitions.
std::expected<std::vector<model::Comment>, package::DocxParseError> open_comments_part(
    const PackageEntryTable& entries, const ReadContext& main);

// A root other than a comments element gives no comments and leaves the companions unread.
std::expected<std::vector<model::Comment>, package::DocxParseError> load_comments(
    const xml::XmlElement& root, const CommentCompanionParts& companions,
    const ReadContext& context);

struct AttrName {
  std::string_view prefix;
  std::string_view local;
};

// The value of the first of two attributes that is present.
std::optional<std::string> first_present_attr(const xml::XmlElement& element, AttrName first,
                                              AttrName second);

}  // namespace qo::reader
