// The link check: a target is linked only when, with its references and escapes decoded and its
// white space and controls dropped, it begins with "#", "http:", "https:" or "mailto:".
#include <array>
#include <cstdint>

#include "common/ascii.h"
#include "common/utf8.h"
#include "common/white_space.h"
#include "edit/markdown/markdown_inlines.h"

namespace qo::markdown {

namespace {

// Decides whether a link target may become a Markdown link and, if so, spells it for use inside
// one. The target is decoded again and again until a pass changes nothing, and the scheme test
// runs on that settled form. What is returned is the caller's own target with some characters
// percent-encoded, so the decoded form serves the test alone. The functions share no mutable
// state; an empty optional from the last one means "do not link".
struct NamedReference {
  std::string_view name;
  char32_t character;
};

constexpr std::array<NamedReference, 40> kNamedReferences = {{
    {"lt", U'<'},       {"gt", U'>'},        {"tab", U'\t'},     {"amp", U'&'},
    {"sol", U'/'},      {"num", U'#'},       {"ast", U'*'},      {"hat", U'^'},
    {"nbsp", U'\u00A0'}, {"quot", U'"'},     {"apos", U'\''},    {"lpar", U'('},
    {"rpar", U')'},     {"bsol", U'\\'},     {"plus", U'+'},     {"dash", U'-'},
    {"excl", U'!'},     {"semi", U';'},      {"vert", U'|'},     {"lsqb", U'['},
    {"rsqb", U']'},     {"lcub", U'{'},      {"rcub", U'}'},     {"colon", U':'},
    {"quest", U'?'},    {"comma", U','},     {"grave", U'`'},    {"percnt", U'%'},
    {"period", U'.'},   {"hyphen", U'-'},    {"commat", U'@'},   {"equals", U'='},
    {"lowbar", U'_'},   {"dollar", U'$'},    {"verbar", U'|'},   {"lbrack", U'['},
    {"rbrack", U']'},   {"lbrace", U'{'},    {"rbrace", U'}'},   {"newline", U'\n'},
}};
// Length of "newline", the longest name in the table. It caps the run that character_reference
// tries, so a longer name added to the table is not found unless this grows too.
constexpr std::size_t kLongestReferenceName = 7;
constexpr int kLinkCheckPasses = 8;

// Tab, line feed, form feed, carriage return, space and the C0 and C1 controls dropped; other
// bytes kept as they are.
std::string drop_spaces_and_controls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, bytes from 0x80 up would compare as negative and be dropped by the
    // next test without this cast.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte <= 0x20 || byte == 0x7F) continue;
    // U+0080 to U+009F
    if (byte == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The number of a numeric reference whose digits start at `i`; past 32 bits it stays saturated.
// Moves `i` past the digits; none when there is no digit.
std::optional<char32_t> numeric_reference(std::string_view text, std::size_t& i, bool hexadecimal) {
  const std::size_t start = i;
  std::uint64_t value = 0;
  bool overflow = false;
  while (i < text.size()) {
    const int digit = hexadecimal ? hex_digit_value(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) break;
    // Cannot wrap: value is at most 0xFFFFFFFF before the step, and sixteen times that plus a
    // digit fits in 64 bits. Clamping lets the loop consume all remaining digits.
    value = value * (hexadecimal ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) {
      overflow = true;
      value = 0xFFFFFFFFu;
    }
    ++i;
  }
  if (i == start) return std::nullopt;
  // Numbers that are no Unicode scalar value, surrogates included, still count as a reference and
  // give the replacement character.
  if (overflow || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return U'\uFFFD';
  return static_cast<char32_t>(value);
}

// Decodes the character reference starting with the "&" at `i`; moves `i` past it and a ";"
// right after it. None (and `i` unchanged) when the "&" starts no reference.
std::optional<char32_t> character_reference(std::string_view text, std::size_t& i) {
  std::size_t at = i + 1;
  std::optional<char32_t> found;
  if (at < text.size() && text[at] == '#') {
    ++at;
    const bool hexadecimal = at < text.size() && (text[at] == 'x' || text[at] == 'X');
    if (hexadecimal) ++at;
    found = numeric_reference(text, at, hexadecimal);
  } else {
    std::size_t run = 0;
    while (run < kLongestReferenceName && at + run < text.size() && is_ascii_alphanumeric(text[at + run])) ++run;
    // Longest name first, since the ";" is optional and letters may follow: "&ampx" tries "ampx",
    // then "amp", and leaves "x" as text. Two is the length of the shortest names.
    for (std::size_t length = run; length >= 2 && !found; --length) {
      found = markdown_named_reference(text.substr(at, length));
      if (found) at += length;
    }
  }
  if (!found) return std::nullopt;
  if (at < text.size() && text[at] == ';') ++at;
  i = at;
  return found;
}

std::string decode_character_references(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '&') {
      if (const auto c = character_reference(text, i)) {
        append_utf8(out, *c);
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

std::string decode_percent_escapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An incomplete or non-hexadecimal escape stays as text. Output is not rescanned, so "%2561"
    // gives "%61" here and "a" only on the next pass.
    if (text[i] == '%' && i + 2 < text.size() && is_hex_digit(text[i + 1]) && is_hex_digit(text[i + 2])) {
      out += static_cast<char>(hex_digit_value(text[i + 1]) * 16 + hex_digit_value(text[i + 2]));
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

// References go before percent escapes, so "&percnt;61" becomes "a" in one pass. Percent decoding
// can yield any byte, hence the UTF-8 repair last. Controls that decoding produces are dropped by
// the following pass.
std::string link_check_pass(std::string_view text) {
  return decode_utf8_lossy(decode_percent_escapes(decode_character_references(drop_spaces_and_controls(text))));
}

// The decoded form of the target, or none when eight passes still change it.
std::optional<std::string> canonical_link_target(std::string_view href) {
  std::string current(href);
  for (int pass = 0; pass < kLinkCheckPasses; ++pass) {
    std::string next = link_check_pass(current);
    // Only an unchanged pass proves the form settled: "&amp;#35;x" becomes "&#35;x", then "#x",
    // and the third pass returns it.
    if (next == current) return current;
    current = std::move(next);
  }
  return std::nullopt;
}

// Takes a copy because it lowercases the text. The colon belongs to each scheme prefix, so
// "httpx:" fails, as do relative and empty targets.
bool is_linkable(std::string canonical) {
  lower_ascii_in_place(canonical);
  const std::string_view text = canonical;
  return text.starts_with("#") || text.starts_with("http:") || text.starts_with("https:") ||
         text.starts_with("mailto:");
}

void append_percent_encoded(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
}

// Brackets, backslash and white space could end or alter a link destination, and "|" a table cell.
// "%" is absent, so existing escapes are not encoded twice.
bool needs_percent_encoding(std::int32_t c) {
  switch (c) {
    case '(': case ')': case '<': case '>': case '\\': case '|': return true;
    default: break;
  }
  if (c <= 0x1F || (c >= 0x7F && c <= 0x9F)) return true;
  return is_white_space(static_cast<char32_t>(c));
}

std::string encoded_href(std::string_view href) {
  std::string out;
  out.reserve(href.size());
  std::size_t offset = 0;
  while (offset < href.size()) {
    const std::size_t start = offset;
    const std::int32_t c = next_utf8_code_point(href, offset);
    const std::string_view bytes = href.substr(start, offset - start);
    // A negative result marks bytes that did not decode; they are copied as they stand.
    if (c >= 0 && needs_percent_encoding(c)) {
      append_percent_encoded(out, bytes);
    } else {
      out.append(bytes);
    }
  }
  return out;
}

}  // namespace

std::optional<char32_t> markdown_named_reference(std::string_view name) {
  for (const auto& entry : kNamedReferences) {
    // Case is ignored, so "LT" matches too, but the whole name must match; shortening is left to
    // character_reference.
    if (equals_ignoring_ascii_case(entry.name, name)) return entry.character;
  }
  return std::nullopt;
}

std::optional<std::string> markdown_link_target(std::string_view href) {
  auto canonical = canonical_link_target(href);
  if (!canonical || !is_linkable(std::move(*canonical))) return std::nullopt;
  // Encodes the original href, not the canonical form, so a link keeps its own escapes and
  // references.
  return encoded_href(href);
}

}  // namespace qo::markdown
