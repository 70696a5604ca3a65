/*
 * Splits XML text into tags by byte position, so that a caller can cut or replace spans and leave
 * the rest untouched. read_xml_token finds the next "<" and classifies the construct there;
 * MarkupScanner::next calls it in a loop, drops what is not a tag and has read_tag fill one reused
 * record, and scan_markup_tags copies those records into a list. Names are views into the scanned
 * text, which must therefore outlive the tags. Whether end tags match start tags is not checked
 * here.
 */
#include "package/writer/markup_scan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "common/utf8.h"
#include "xml/references.h"

namespace qo::writer {
namespace {

struct SkippedConstruct {
  std::string_view opening;
  std::string_view terminator;
};

// Constructs that produce no tag, each searched for its terminator from its own "<".
constexpr SkippedConstruct kSkipped[] = {
    {"<!--", "-->"},
    {"<![CDATA[", "]]>"},
    {"<?", "?>"},
};

// Most values and texts between tags are short: find_byte looks at this many bytes itself before
// it calls memchr, whose set-up costs more than a short loop.
constexpr std::size_t kBytesBeforeMemchr = 16;

// Gives an index into the whole text, not one relative to `from`. A `from` at or past the end
// gives npos, so callers may pass "one past the last hit" unchecked. With 40 bytes and `from` 5,
// the loop looks at bytes 5 to 20 and memchr at the 19 bytes from 21.
std::size_t find_byte(std::string_view text, char wanted, std::size_t from) {
  if (from >= text.size()) return std::string_view::npos;
  const std::size_t near_end = std::min(text.size(), from + kBytesBeforeMemchr);
  for (std::size_t at = from; at < near_end; ++at) {
    if (text[at] == wanted) return at;
  }
  if (near_end == text.size()) return std::string_view::npos;
  from = near_end;
  const void* hit = std::memchr(text.data() + from, wanted, text.size() - from);
  return hit == nullptr ? std::string_view::npos
                        : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}

// What each byte means to the scan, so its loops test one table entry per byte.
enum ByteClass : std::uint8_t {
  // The values are single bits because one byte can belong to several classes: a space ends both
  // kinds of name, and a quote is a tag stop as well.
  kSpace = 1,     // markup white space
  kTagStop = 2,   // ">" or a quote: where a tag's end or a quoted stretch may begin
  kNameStop = 4,  // white space or "/": the end of a tag name
  kAttributeNameStop = 8,  // white space or "=": the end of an attribute name
  kQuote = 16,
};

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
  std::array<std::uint8_t, 256> classes{};
  for (const char c : {' ', '\t', '\n', '\r', '\f'}) {
    classes[static_cast<unsigned char>(c)] = kSpace | kNameStop | kAttributeNameStop;
  }
  classes['>'] = kTagStop;
  classes['"'] = kTagStop | kQuote;
  classes['\''] = kTagStop | kQuote;
  classes['/'] = kNameStop;
  classes['='] = kAttributeNameStop;
  return classes;
}();

// The cast keeps the index within 0 to 255 where char is signed. Bytes from 0x80 up have no class,
// so multi-byte UTF-8 characters pass through the scans as ordinary bytes.
bool is_class(char c, ByteClass byte_class) {
  return (kByteClasses[static_cast<unsigned char>(c)] & byte_class) != 0;
}

// The first position from `at` below `limit` whose byte is of the class, else `limit`.
std::size_t skip_to_class(std::string_view text, std::size_t at, std::size_t limit, ByteClass byte_class) {
  while (at < limit && !is_class(text[at], byte_class)) ++at;
  return at;
}

// The end of the tag opened at `open` ("<"): just past the first ">" outside a quoted stretch.
// A quoted stretch is skipped whole, to its closing quote.
std::optional<std::size_t> find_tag_end(std::string_view text, std::size_t open) {
  // In `<w:t a="x>y">` the first stop is the quote at 7; its partner is at 11, the scan resumes at
  // 12, finds ">" there and returns 13. The ">" at 9 is never tested.
  std::size_t i = open + 1;
  for (;;) {
    i = skip_to_class(text, i, text.size(), kTagStop);
    if (i == text.size()) return std::nullopt;
    if (text[i] == '>') return i + 1;
    // Searching for the same character that opened the stretch lets a value in double quotes hold
    // an apostrophe, and the reverse.
    const std::size_t close = find_byte(text, text[i], i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    i = close + 1;
  }
}

}  // namespace

std::string_view trim_markup_space(std::string_view text) {
  while (!text.empty() && is_markup_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_markup_space(text.back())) text.remove_suffix(1);
  return text;
}

std::string as_start_tag(std::string_view self_closing) {
  std::string_view tag = self_closing;
  while (tag.ends_with('>')) tag.remove_suffix(1);
  while (tag.ends_with('/')) tag.remove_suffix(1);
  while (!tag.empty() && is_markup_space(tag.back())) tag.remove_suffix(1);
  std::string out(tag);
  out += '>';
  return out;
}

// `token` is written only when Token is returned; the other results leave it as it was. Text
// before the "<" is passed over without a report, so a caller that needs it takes the bytes from
// `offset` to token.start.
TokenRead read_xml_token(std::string_view text, std::size_t offset, XmlToken& token) {
  const std::size_t open = find_byte(text, '<', offset);
  if (open == std::string_view::npos) return TokenRead::NoMore;
  // A "<" that is the last byte gets '\0' here, takes the ordinary tag path and comes back as
  // Unterminated.
  const char second = open + 1 < text.size() ? text[open + 1] : '\0';
  if (second == '!' || second == '?') {
    const std::string_view rest = text.substr(open);
    // These are tried before find_tag_end because their content may hold ">" and unpaired quotes:
    // `<!-- a > b -->` would otherwise end after the "a". A "<!" that matches no opening goes on
    // to the tag search.
    for (const auto& construct : kSkipped) {
      if (!rest.starts_with(construct.opening)) continue;
      const std::size_t close = text.find(construct.terminator, open);
      if (close == std::string_view::npos) return TokenRead::Unterminated;
      token = {XmlToken::Kind::Other, open, close + construct.terminator.size()};
      return TokenRead::Token;
    }
  }
  const auto close = find_tag_end(text, open);
  if (!close) return TokenRead::Unterminated;
  token = {XmlToken::Kind::Start, open, *close};
  if (second == '!') {
    token.kind = XmlToken::Kind::Other;  // a document type or other declaration
  } else if (second == '/') {
    token.kind = XmlToken::Kind::End;
  } else {
    // Steps back over white space before the ">", so `<w:b / >` is Empty too. The lower bound
    // stops the walk before it reaches the "<".
    std::size_t last = *close - 1;
    while (last > open + 1 && is_markup_space(text[last - 1])) --last;
    if (last > open + 1 && text[last - 1] == '/') token.kind = XmlToken::Kind::Empty;
  }
  return TokenRead::Token;
}

// No further "<" and an unterminated construct both give none; a caller that must tell them apart
// calls read_xml_token.
std::optional<XmlToken> next_xml_token(std::string_view text, std::size_t offset) {
  XmlToken token;
  if (read_xml_token(text, offset, token) != TokenRead::Token) return std::nullopt;
  return token;
}

MarkupScanner::Step MarkupScanner::next() {
  XmlToken token;
  for (;;) {
    switch (read_xml_token(text_, position_, token)) {
      case TokenRead::NoMore:
        // Parking at the end makes further calls return Done again until `seek` moves the
        // position.
        position_ = text_.size();
        return Step::Done;
      case TokenRead::Unterminated:
        return Step::Failed;
      case TokenRead::Token:
        break;
    }
    // The position moves past the construct before its tag is read, so after a Tag step the scan
    // stands just behind that tag unless the caller seeks elsewhere.
    position_ = token.end;
    if (token.kind == XmlToken::Kind::Other) continue;
    return read_tag(token) ? Step::Tag : Step::Failed;
  }
}

// Sets every field anew, since the record still holds the previous tag. For an end tag the name
// begins after "</" and whatever follows it is not read, so `</w:p >` gives "w:p".
bool MarkupScanner::read_tag(const XmlToken& token) {
  tag_.attributes.clear();
  tag_.start = token.start;
  tag_.end = token.end;
  tag_.is_end = token.kind == XmlToken::Kind::End;
  tag_.is_self_closing = token.kind == XmlToken::Kind::Empty;
  const std::size_t limit = token.end - 1;  // the ">"
  const std::size_t name_start = token.start + (tag_.is_end ? 2 : 1);
  const std::size_t name_end = skip_to_class(text_, name_start, limit, kNameStop);
  tag_.name = text_.substr(name_start, name_end - name_start);
  return tag_.is_end || read_attributes(name_end, limit);
}

// In `<w:r w:x="1"/>` the name spans 5 to 8, the quote is at 9, the value spans 10 to 11, and the
// "/" at 12 ends the list. A "/" has this effect only where a name could begin; inside a quoted
// value it is skipped with the value.
bool MarkupScanner::read_attributes(std::size_t from, std::size_t limit) {
  std::size_t at = from;
  while (at < limit) {
    if (is_markup_space(text_[at])) {
      ++at;
      continue;
    }
    if (text_[at] == '/') return true;
    const std::size_t name_start = at;
    at = skip_to_class(text_, at, limit, kAttributeNameStop);
    const std::string_view name = text_.substr(name_start, at - name_start);
    // The value opens at the next quote of either kind, whatever stands between.
    at = skip_to_class(text_, at, limit, kQuote);
    if (at >= limit) return false;
    const char quote = text_[at];
    const std::size_t value_start = at + 1;
    // Cutting the text at `limit` keeps the search inside this tag, and cutting from 0 keeps the
    // offsets valid for the whole text.
    const std::size_t value_end = find_byte(text_.substr(0, limit), quote, value_start);
    if (value_end == std::string_view::npos) return false;
    tag_.attributes.push_back({name, value_start, value_end});
    at = value_end + 1;
  }
  return true;
}

// A failure anywhere discards the tags already gathered, so a caller never works on a partial
// list.
std::optional<std::vector<MarkupTag>> scan_markup_tags(std::string_view text) {
  std::vector<MarkupTag> tags;
  MarkupScanner scanner(text);
  for (;;) {
    switch (scanner.next()) {
      case MarkupScanner::Step::Tag:
        // Copied, because the next step clears and refills the scanner's record.
        tags.push_back(scanner.tag());
        break;
      case MarkupScanner::Step::Done:
        return tags;
      case MarkupScanner::Step::Failed:
        return std::nullopt;
    }
  }
}

// Names are compared as written, prefix included, without resolving namespaces. The pointer refers
// into the tag's own list, so one taken from a scanner's record must not be used after its next
// step.
const MarkupAttribute* find_attribute(const MarkupTag& tag, std::string_view name) {
  for (const auto& attribute : tag.attributes) {
    if (attribute.name == name) return &attribute;
  }
  return nullptr;
}

// Each replacement goes straight to the output and is not read again, so `&amp;lt;` gives `&lt;`
// and not "<".
std::optional<std::string> unescape_markup_value(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  std::size_t at = 0;
  while (at < raw.size()) {
    const std::size_t amp = raw.find('&', at);
    if (amp == std::string_view::npos) break;
    out.append(raw.substr(at, amp - at));
    // A "&" with no ";" after it makes the whole value fail; it is not kept as a literal
    // character.
    const std::size_t semicolon = raw.find(';', amp);
    if (semicolon == std::string_view::npos) return std::nullopt;
    const std::string_view body = raw.substr(amp + 1, semicolon - amp - 1);
    if (body.starts_with('#')) {
      const auto code_point = xml::character_reference(body.substr(1));
      // A number can be well formed and still name a character that XML does not allow, such as 0;
      // that fails as well.
      if (!code_point || !xml::is_xml_char(*code_point)) return std::nullopt;
      append_utf8(out, *code_point);
    } else {
      const auto character = xml::predefined_entity(body);
      if (!character) return std::nullopt;
      out.push_back(*character);
    }
    at = semicolon + 1;
  }
  // Adds what follows the last reference, or the whole value when it has none; at the very end
  // this is an empty piece.
  out.append(raw.substr(at));
  return out;
}

}  // namespace qo::writer
