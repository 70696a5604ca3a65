#pragma once
// One part, one role. The main part's relationships name its stories and package parts (headers,
// footers, notes, comments, numbering, styles, settings, font table, theme); none of them may
// name the main part, a relationships part, or a part read in another role, since a save writes
// each story back to the part its relationship names.
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "model/relationship.h"
#include "package/parse_error.h"

namespace qo::reader {

// The role a package path is read in by its name alone ("styles", "footnotes", "media", ...),
// compared ignoring ASCII case; none for a name of no fixed role.
std::optional<std::string_view> fixed_part_role(std::string_view path);

// Fails with an invalid-relationship error of `relationships_part` naming the relationship and
// the part when a story or package-part relationship breaks the rule above. `part_exists` tells
// whether a path names a part of the package: only parts that exist are read in a role. Targets
// that do not resolve are left to the readers that follow them.
std::expected<void, package::DocxParseError> check_part_roles(
    std::span<const model::Relationship> relationships, std::string_view main_part,
    std::string_view relationships_part, const std::function<bool(std::string_view)>& part_exists);

}  // namespace qo::reader
