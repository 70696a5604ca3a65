#pragma once
// Member index of the four keys shared by the run, paragraph and table property-change records.
#include <cstddef>
#include <string_view>

namespace qo::model {

inline constexpr std::size_t kPropertyChangeType = 0;
inline constexpr std::size_t kPropertyChangeInfo = 1;
inline constexpr std::size_t kPropertyChangePreviousFormatting = 2;
inline constexpr std::size_t kPropertyChangeCurrentFormatting = 3;
inline constexpr std::size_t kPropertyChangeOther = 4;  // a key of no member: skipped with its value

// "type" 0, "info" 1, "previousFormatting" 2, "currentFormatting" 3, anything else 4; whole
// key, byte for byte, case-sensitive.
std::size_t match_property_change_field_bytes(std::string_view key);

}  // namespace qo::model
