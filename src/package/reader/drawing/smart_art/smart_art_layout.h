#pragma once
// Which of the drawable layout families a SmartArt layout part names.
#include <optional>
#include <span>
#include <cstdint>

#include "package/reader/drawing/support/drawing_read_memo.h"

namespace qo::reader {

// Searches the whole lower-cased text of the layout part for the family keywords; none when it
// names an unsupported family (cycle, matrix, ...) or no family at all.
std::optional<SmartArtLayoutFamily> classify_smart_art_layout(std::span<const std::uint8_t> bytes);

}  // namespace qo::reader
