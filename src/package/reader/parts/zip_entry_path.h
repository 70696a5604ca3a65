#pragma once
// The normalized form of a ZIP entry name, used to refuse unsafe names and to detect two entries
// that would land on the same path.
#include <optional>
#include <string>
#include <string_view>

namespace qo::reader {

// Backslashes become "/", empty and "." segments go; none when the name is absolute, starts
// with a drive letter or holds a ".." segment.
std::optional<std::string> normalize_zip_entry_path(std::string_view name);

}  // namespace qo::reader
