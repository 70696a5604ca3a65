#pragma once
// Markup tokens read one at a time, and the location of an element by its path of child
// positions. Attributes are never read here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace qo::writer {

struct XmlToken {
  enum class Kind {
    Other,     // comment, CDATA section, processing instruction or "<!" declaration
    Start,     // a start tag
    Empty,     // a self-closing tag: its last byte before ">" other than white space is "/"
    End,       // an end tag
  };
  Kind kind = Kind::Other;
  std::size_t start = 0;  // the "<"
  std::size_t end = 0;    // just past the token
};

// The token at the next "<" from `offset`; none when no "<" remains or the construct there is
// unterminated.
std::optional<XmlToken> next_xml_token(std::string_view text, std::size_t offset);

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

}  // namespace qo::writer
