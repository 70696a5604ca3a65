/*
 * Turns UTF-8 text into runs of embedding levels, paragraph by paragraph, in byte offsets. The
 * text is decoded once into parallel arrays of characters, bidirectional classes and byte starts,
 * and is then cut after each separator. The level rules work on a slice of those arrays and know
 * nothing of bytes; the levels they return are merged into runs and mapped back through the byte
 * starts.
 */
#include "text/bidi.h"

#include <span>

#include "common/utf8.h"
#include "text/bidi_paragraph.h"

namespace qo::text {
namespace {

using bidi::BidiClass;

struct DecodedText {
  std::vector<char32_t> chars;
  std::vector<BidiClass> classes;
  std::vector<std::size_t> starts;  // byte offset of each character, then the text's length
};

// Bytes that are not well formed count as one U+FFFD per maximal ill-formed subsequence.
DecodedText decode(std::string_view text) {
  DecodedText decoded;
  decoded.chars.reserve(text.size());
  decoded.starts.reserve(text.size() + 1);
  for (std::size_t offset = 0; offset < text.size();) {
    decoded.starts.push_back(offset);
    const std::int32_t ch = next_utf8_code_point(text, offset);
    decoded.chars.push_back(ch < 0 ? U'\uFFFD' : static_cast<char32_t>(ch));
  }
  // The closing entry lets `starts[i + 1]` serve as the end of the last character too: "aé" gives
  // 0, 1, 3.
  decoded.starts.push_back(text.size());
  decoded.classes.reserve(decoded.chars.size());
  for (const char32_t ch : decoded.chars) decoded.classes.push_back(bidi::bidi_class_of(ch));
  return decoded;
}

ParagraphBidi paragraph_of(const DecodedText& text, std::size_t first, std::size_t end,
                           std::uint8_t base_level) {
  const auto count = end - first;
  const std::vector<std::uint8_t> levels = bidi::resolve_paragraph_levels(
      std::span(text.chars).subspan(first, count), std::span(text.classes).subspan(first, count),
      base_level);
  ParagraphBidi paragraph{{}, text.starts[first], text.starts[end], base_level};
  for (std::size_t i = 0; i < count; ++i) {
    // A run opens empty and grows as the loop goes on: levels 0 0 1 over one-byte characters give
    // [0,2) at level 0 and [2,3) at level 1.
    if (paragraph.runs.empty() || paragraph.runs.back().level != levels[i]) {
      paragraph.runs.push_back({text.starts[first + i], text.starts[first + i], levels[i]});
    }
    paragraph.runs.back().end = text.starts[first + i + 1];
  }
  return paragraph;
}

}  // namespace

std::vector<ParagraphBidi> analyze_paragraph_bidi(std::string_view text, TextDirection direction) {
  const std::uint8_t base_level = direction == TextDirection::RightToLeft ? 1 : 0;
  const DecodedText decoded = decode(text);
  std::vector<ParagraphBidi> paragraphs;
  std::size_t first = 0;
  for (std::size_t i = 0; i < decoded.chars.size(); ++i) {
    if (decoded.classes[i] == BidiClass::B) {
      paragraphs.push_back(paragraph_of(decoded, first, i + 1, base_level));
      first = i + 1;
    }
  }
  // A text that ends in a separator has nothing left here, so no empty paragraph follows it.
  if (first < decoded.chars.size()) {
    paragraphs.push_back(paragraph_of(decoded, first, decoded.chars.size(), base_level));
  }
  return paragraphs;
}

}  // namespace qo::text
