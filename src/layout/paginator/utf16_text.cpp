/*
 * Cuts UTF-8 text at positions counted in UTF-16 units. substring_by_utf16_range scans a whole
 * text and carries the position on to the next one, while Utf16Index scans once to set checkpoints
 * and lets cut start near the wanted unit. Both count a negative decoding result as one unit.
 */
#include "layout/paginator/utf16_text.h"

#include "common/utf8.h"

namespace qo::layout {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// UTF-16 width of a decoded character; text here is valid UTF-8.
std::uint64_t utf16_width(std::int32_t code_point) { return code_point > 0xFFFF ? 2 : 1; }

}  // namespace

std::string substring_by_utf16_range(std::string_view text, std::uint64_t& offset, std::uint64_t start,
                                     std::uint64_t end) {
  std::string kept;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t begin = at;
    const std::int32_t code_point = next_utf8_code_point(text, at);
    const std::uint64_t width = code_point < 0 ? 1 : utf16_width(code_point);
    // With "a", U+1F600, "b" and the range [0, 2), the middle character holds units 1 and 2 and is
    // dropped, leaving "a"; offset still ends at 4.
    if (start <= offset && offset + width <= end) kept.append(text.substr(begin, at - begin));
    offset += width;
  }
  return kept;
}

// Keeps a view, so the text must outlive the index.
Utf16Index::Utf16Index(std::string_view text) : text_(text) {
  std::size_t at = 0;
  std::uint64_t unit = 0;
  while (at < text.size()) {
    const std::size_t begin = at;
    const std::int32_t code_point = next_utf8_code_point(text, at);
    const std::uint64_t width = code_point < 0 ? 1 : utf16_width(code_point);
    // The character that holds unit k × kStride.
    while (checkpoints_.size() * kStride < unit + width) checkpoints_.push_back({begin, unit});
    unit += width;
  }
  length_ = unit;
}

std::string Utf16Index::cut(std::uint64_t lo, std::uint64_t hi) const {
  std::string out;
  if (lo >= hi || lo >= length_) return out;
  // lo is below length_ here, so its checkpoint exists, and fewer than kStride units need
  // skipping.
  const Checkpoint& from = checkpoints_[lo / kStride];
  std::size_t at = from.byte;
  std::uint64_t unit = from.unit;
  while (at < text_.size() && unit < hi) {
    const std::size_t begin = at;
    const std::int32_t code_point = next_utf8_code_point(text_, at);
    const std::uint64_t width = code_point < 0 ? 1 : utf16_width(code_point);
    // For a pair at units 1 and 2, [0, 2) holds the first half and [2, 4) the second, so each
    // piece gets its own U+FFFD.
    const bool first_in = unit >= lo && unit < hi;
    const bool last_in = unit + width - 1 >= lo && unit + width - 1 < hi;
    if (first_in && last_in)
      out.append(text_.substr(begin, at - begin));
    else if (first_in || last_in)
      append_utf8(out, kReplacement);  // one half of a surrogate pair
    unit += width;
  }
  return out;
}

}  // namespace qo::layout
