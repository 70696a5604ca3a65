#pragma once
// Whether a part's bytes are usable text.
#include <cstdint>
#include <span>

namespace qo::reader {

// True when the bytes hold no zero byte and are valid UTF-8.
bool is_text_part(std::span<const std::uint8_t> bytes);

}  // namespace qo::reader
