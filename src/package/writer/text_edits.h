#pragma once
// Byte-range edits applied to a text in one pass: the rest of the text is copied unchanged.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qo::writer {

// Replaces [start, end) by `replacement`; equal offsets make an insertion.
struct TextEdit {
  std::size_t start = 0;
  std::size_t end = 0;
  std::string replacement;
};

// Applies the edits in order of `start`; of two edits with the same start, the one given later
// comes first, so insertions at one offset come out in reverse order of creation. Overlapping
// edits are a programming fault (InternalFault).
std::string apply_text_edits(std::string_view text, const std::vector<TextEdit>& edits);

}  // namespace qo::writer
