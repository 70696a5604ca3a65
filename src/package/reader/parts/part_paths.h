#pragma once
// Turning relationship targets and entry names into package paths: segments joined by "/"
// without a leading "/".
#include <expected>
#include <string>
#include <string_view>

#include "package/parse_error.h"

namespace qo::reader {

// "{folder}/_rels/{file}.rels" for a part name, "_rels/{name}.rels" when it has no folder.
std::string relationships_part_path(std::string_view part_name);

// Resolves an internal relationship target against the folder of its source part (a
// relationships part stands for the part it describes). Fails for a NUL byte, a drive letter or
// scheme, and ".." (plain or percent-encoded) above the package root.
std::expected<std::string, package::DocxParseError> resolve_target_path(std::string_view source_part,
                                                                        std::string_view target);

// The key chart parts are registered under: "../" targets resolve from the main part, other
// names get a "word/" prefix unless they have one.
std::expected<std::string, package::DocxParseError> resolve_chart_part_path(std::string_view target);

// Leading "/" stripped, empty and "." segments dropped, ".." pops when it can and is ignored
// otherwise. Never fails.
std::string normalize_part_path(std::string_view path);

// The longest prefix of ASCII digits.
std::string_view leading_ascii_digits(std::string_view text);

}  // namespace qo::reader
