#pragma once
// The location of an element by its path of child positions, found with the token reader;
// attributes are never read here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "package/writer/markup_scan.h"

namespace qo::writer {

struct ByteSpan {
  std::size_t start = 0;
  std::size_t end = 0;

  friend bool operator==(const ByteSpan&, const ByteSpan&) = default;
};

// The span of the element reached from the root by taking, at each level, the child element at
// the given position (0 is the first); from its start tag to just past its end tag, or past the
// tag itself when self-closing. None for malformed text or a path that does not exist; an empty
// path gives the root element.
std::optional<ByteSpan> element_span_by_path(std::string_view text,
                                             std::span<const std::uint32_t> path);

// Just past the end tag of the element whose start tag, not self-closing, ends at `offset`: start
// and end tags pair up, while self-closing tags, comments, CDATA sections, processing instructions
// and declarations nest nothing. Attributes are not read. None for malformed text.
std::optional<std::size_t> end_of_element(std::string_view text, std::size_t offset);

// Where the end tag that closes `element` (one element, from its start tag to just past its end
// tag) begins, white space before its ">" and all; none when the element is self-closing.
std::optional<std::size_t> end_tag_start(std::string_view element);

// The spans of the child elements of the element that `element` holds, in order; none for
// malformed text.
std::optional<std::vector<ByteSpan>> child_element_spans(std::string_view element);

}  // namespace qo::writer
