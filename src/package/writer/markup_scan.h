#pragma once
// A lexical scan of XML text, tag by tag, for edits that must keep every other byte of a part:
// no tree is built, tags and attributes refer into the text by byte offsets, names are slices of
// it. Comments, CDATA sections, processing instructions and "<!" declarations yield no tag.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qo::writer {

struct MarkupAttribute {
  std::string_view name;  // as written, prefix included
  std::size_t value_start = 0;  // the value between its quotes, not unescaped
  std::size_t value_end = 0;
};

struct MarkupTag {
  std::vector<MarkupAttribute> attributes;  // in the order written; empty for end tags
  std::string_view name;  // ends at the first white space or "/"
  std::size_t start = 0;  // the "<"
  std::size_t end = 0;    // just past the ">"
  bool is_end = false;
  bool is_self_closing = false;
};

// Tab, line feed, form feed, carriage return and space.
inline bool is_markup_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
std::string_view trim_markup_space(std::string_view text);

// The start tag a self-closing tag stands for: `<w:r w:x="1"/>` gives `<w:r w:x="1">`.
std::string as_start_tag(std::string_view self_closing);

// One markup construct, classified without reading its attributes.
struct XmlToken {
  enum class Kind {
    Other,  // comment, CDATA section, processing instruction or "<!" declaration
    Start,  // a start tag
    Empty,  // a self-closing tag: its last byte before ">" other than white space is "/"
    End,    // an end tag
  };
  Kind kind = Kind::Other;
  std::size_t start = 0;  // the "<"
  std::size_t end = 0;    // just past the construct
};

enum class TokenRead { Token, NoMore, Unterminated };

// Reads the construct at the next "<" from `offset` into `token`.
TokenRead read_xml_token(std::string_view text, std::size_t offset, XmlToken& token);

// The token at the next "<" from `offset`; none when no "<" remains or the construct there is
// unterminated.
std::optional<XmlToken> next_xml_token(std::string_view text, std::size_t offset);

// Reads the tags one at a time, reusing one tag record, so a large part is scanned without
// holding all its tags. A failure (an unterminated comment, CDATA section, processing
// instruction or tag, an attribute without a quoted value) ends the scan.
class MarkupScanner {
 public:
  enum class Step { Tag, Done, Failed };

  explicit MarkupScanner(std::string_view text) : text_(text) {}

  Step next();
  // The tag found by the last `next()` that gave `Tag`.
  const MarkupTag& tag() const { return tag_; }
  // The next `next()` reads on from `position`.
  void seek(std::size_t position) { position_ = position; }

 private:
  bool read_tag(const XmlToken& token);
  bool read_attributes(std::size_t from, std::size_t limit);

  std::string_view text_;
  std::size_t position_ = 0;
  MarkupTag tag_;
};

// Every tag of the text in document order; none when the text cannot be scanned.
std::optional<std::vector<MarkupTag>> scan_markup_tags(std::string_view text);

// The value of an attribute as written (between its quotes).
inline std::string_view attribute_value(std::string_view text, const MarkupAttribute& attribute) {
  return text.substr(attribute.value_start, attribute.value_end - attribute.value_start);
}

// The first attribute named exactly `name`, or null.
const MarkupAttribute* find_attribute(const MarkupTag& tag, std::string_view name);

// The value with the predefined entities and character references replaced; none for an
// unknown entity or a malformed reference.
std::optional<std::string> unescape_markup_value(std::string_view raw);

}  // namespace qo::writer
