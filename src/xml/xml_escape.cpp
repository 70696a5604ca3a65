/*
 * Copies text into XML output while replacing markup characters and dropping those XML 1.0 does
 * not allow. Both scanning loops keep a pending run of bytes that need no change and flush it in
 * one append when something must be replaced or dropped. The public escape functions differ only
 * in the flags they hand to append_escaped, while append_xml_legal shares just the illegal_length
 * test.
 */
#include "xml/xml_escape.h"

#include <array>

namespace qo::xml {

namespace {

// Bytes that may need more than a plain copy: C0 controls, the five specials and the lead bytes
// of the encoded surrogates (0xED) and of U+FFFE/U+FFFF (0xEF).
constexpr std::array<bool, 256> make_special_table() {
  std::array<bool, 256> table{};
  for (int b = 0; b < 0x20; ++b) table[b] = true;
  for (unsigned char b : {'"', '&', '\'', '<', '>'}) table[b] = true;
  table[0xED] = true;
  table[0xEF] = true;
  return table;
}
constexpr auto kSpecial = make_special_table();

// Length of an XML-illegal sequence starting at `i`, or 0 when the byte is legal.
std::size_t illegal_length(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte < 0x20) return (byte == '\t' || byte == '\n' || byte == '\r') ? 0 : 1;
  // A sequence cut short by the end of the text counts as legal, which also keeps the two reads
  // below in bounds: in five bytes, index 3 gives 5 >= 5 and returns 0.
  if (i + 2 >= text.size()) return 0;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  const auto third = static_cast<unsigned char>(text[i + 2]);
  // 0xED with a second byte from 0xA0 up encodes U+D800 to U+DFFF; ED 9F BF is U+D7FF, an ordinary
  // character.
  if (byte == 0xED && second >= 0xA0 && second <= 0xBF) return 3;
  if (byte == 0xEF && second == 0xBF && (third == 0xBE || third == 0xBF)) return 3;
  return 0;
}

}  // namespace

void append_escaped(std::string_view text, std::string& out, unsigned flags) {
  std::size_t run_start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!kSpecial[byte]) {
      ++i;
      continue;
    }
    const char* entity = nullptr;
    std::size_t skip = 1;
    switch (byte) {
      case '&': entity = "&amp;"; break;
      case '<': entity = "&lt;"; break;
      case '>': entity = "&gt;"; break;
      case '"': entity = (flags & kEscapeQuot) ? "&quot;" : nullptr; break;
      case '\'': entity = (flags & kEscapeApos) ? "&apos;" : nullptr; break;
      case '\t': entity = (flags & kEscapeWhitespace) ? "&#9;" : nullptr; break;
      case '\n': entity = (flags & kEscapeWhitespace) ? "&#10;" : nullptr; break;
      case '\r': entity = (flags & kEscapeWhitespace) ? "&#13;" : nullptr; break;
      default:
        skip = illegal_length(text, i);
        // A non-null entity sends the sequence through the replacement path, which skips its
        // bytes; null would leave it in the run.
        if (skip != 0) entity = "";
        break;
    }
    // The byte stays in the run. skip can be 0 here, so advancing by it would never end the loop.
    if (entity == nullptr) {
      ++i;
      continue;
    }
    // For "a<b" this appends "a", then the entity, and run_start becomes 2; the append after the
    // loop adds "b".
    out.append(text, run_start, i - run_start);
    out += entity;
    i += skip;
    run_start = i;
  }
  out.append(text, run_start, text.size() - run_start);
}

void append_xml_legal(std::string_view text, std::string& out) {
  std::size_t run_start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t skip = illegal_length(text, i);
    if (skip == 0) {
      ++i;
      continue;
    }
    out.append(text, run_start, i - run_start);
    i += skip;
    run_start = i;
  }
  out.append(text, run_start, text.size() - run_start);
}

void escape_xml_into(std::string_view text, std::string& out) {
  append_escaped(text, out, kEscapeQuot | kEscapeApos);
}

std::string escape_xml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  escape_xml_into(text, out);
  return out;
}

void escape_xml_attribute_into(std::string_view text, std::string& out) {
  append_escaped(text, out, kEscapeQuot | kEscapeApos | kEscapeWhitespace);
}

std::string escape_xml_attribute(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  escape_xml_attribute_into(text, out);
  return out;
}

}  // namespace qo::xml
