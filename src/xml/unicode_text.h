#pragma once
// UTF-8 helpers of the XML layer: validation with a precise failure description.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qo::xml {

// None when `bytes` is valid UTF-8; else "invalid utf-8 sequence of {n} bytes from index {i}" or
// "incomplete utf-8 byte sequence from index {i}" for the first fault.
std::optional<std::string> utf8_error(std::string_view bytes);

}  // namespace qo::xml
