#pragma once
// Reading a paragraph id (w14:paraId).
#include <cstdint>
#include <optional>
#include <string_view>

namespace qo::reader {

// Exactly eight hexadecimal digits (either case) whose value is below 0x80000000.
std::optional<std::uint32_t> parse_para_id(std::string_view text);

}  // namespace qo::reader
