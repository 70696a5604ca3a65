#include "package/writer/element_path.h"

namespace qo::writer {
namespace {

bool is_tag(const XmlToken& token) { return token.kind != XmlToken::Kind::Other; }

// The `position`-th child element of the element whose start tag ends at `offset`.
std::optional<XmlToken> child_at(std::string_view text, std::size_t offset, std::uint32_t position) {
  std::size_t depth = 0;
  std::uint32_t seen = 0;
  for (;;) {
    const auto token = next_xml_token(text, offset);
    if (!token) return std::nullopt;
    offset = token->end;
    switch (token->kind) {
      case XmlToken::Kind::Other:
        break;
      case XmlToken::Kind::End:
        if (depth == 0) return std::nullopt;  // the parent closed first
        --depth;
        break;
      case XmlToken::Kind::Start:
      case XmlToken::Kind::Empty:
        if (depth == 0 && seen++ == position) return token;
        if (token->kind == XmlToken::Kind::Start) ++depth;
        break;
    }
  }
}

// The first tag of the text, which must not be an end tag.
std::optional<XmlToken> first_tag(std::string_view text) {
  for (std::size_t offset = 0;;) {
    const auto token = next_xml_token(text, offset);
    if (!token) return std::nullopt;
    if (is_tag(*token)) {
      if (token->kind == XmlToken::Kind::End) return std::nullopt;
      return token;
    }
    offset = token->end;
  }
}

}  // namespace

// Reads tokens from `offset` with a depth counter from 0 until the end tag at depth 0, which the
// result ends after; nested start tags raise the depth.
std::optional<std::size_t> end_of_element(std::string_view text, std::size_t offset) {
  std::size_t depth = 0;
  for (;;) {
    const auto token = next_xml_token(text, offset);
    if (!token) return std::nullopt;
    offset = token->end;
    if (token->kind == XmlToken::Kind::Start) {
      ++depth;
    } else if (token->kind == XmlToken::Kind::End) {
      if (depth == 0) return token->end;
      --depth;
    }
  }
}

std::optional<ByteSpan> element_span_by_path(std::string_view text,
                                             std::span<const std::uint32_t> path) {
  std::optional<XmlToken> current = first_tag(text);
  if (!current) return std::nullopt;
  for (const std::uint32_t position : path) {
    if (current->kind == XmlToken::Kind::Empty) return std::nullopt;
    current = child_at(text, current->end, position);
    if (!current) return std::nullopt;
  }
  if (current->kind == XmlToken::Kind::Empty) return ByteSpan{current->start, current->end};
  const auto end = end_of_element(text, current->end);
  if (!end) return std::nullopt;
  return ByteSpan{current->start, *end};
}

std::optional<std::size_t> end_tag_start(std::string_view element) {
  // An end tag holds no "<", so the element's last one begins it.
  const std::size_t start = element.rfind('<');
  if (start == std::string_view::npos || start == 0 || !element.ends_with('>')) return std::nullopt;
  if (start + 1 >= element.size() || element[start + 1] != '/') return std::nullopt;
  return start;
}

std::optional<std::vector<ByteSpan>> child_element_spans(std::string_view element) {
  const std::optional<XmlToken> parent = first_tag(element);
  if (!parent) return std::nullopt;
  std::vector<ByteSpan> children;
  if (parent->kind == XmlToken::Kind::Empty) return children;
  for (std::size_t offset = parent->end;;) {
    const auto token = next_xml_token(element, offset);
    if (!token) return std::nullopt;
    switch (token->kind) {
      case XmlToken::Kind::Other:
        offset = token->end;
        break;
      case XmlToken::Kind::End:
        return children;
      case XmlToken::Kind::Empty:
        children.push_back({token->start, token->end});
        offset = token->end;
        break;
      case XmlToken::Kind::Start: {
        const auto end = end_of_element(element, token->end);
        if (!end) return std::nullopt;
        children.push_back({token->start, *end});
        offset = *end;
        break;
      }
    }
  }
}

}  // namespace qo::writer
