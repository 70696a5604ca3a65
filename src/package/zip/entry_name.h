#pragma once
// Entry names as text: UTF-8 when the entry says so, else code page 437.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qo::zip {

// None when a name flagged as UTF-8 is not valid UTF-8.
std::optional<std::string> decode_entry_name(std::span<const std::uint8_t> raw, bool utf8_flag);

}  // namespace qo::zip
