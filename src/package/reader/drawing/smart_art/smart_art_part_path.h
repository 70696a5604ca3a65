#pragma once
// The package path of a SmartArt part named by a relationship target of the main story.
#include <optional>
#include <string>
#include <string_view>

namespace qo::reader {

// None for an absolute URI (a scheme before the first ":"); otherwise the normalised target,
// placed under "word/" unless it is there already.
std::optional<std::string> resolve_smart_art_part_path(std::string_view target);

}  // namespace qo::reader
