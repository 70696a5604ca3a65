#pragma once
// Escaping of text for XML output. Every form drops the characters XML 1.0 cannot carry (C0
// controls other than tab, line feed and carriage return, U+FFFE, U+FFFF, encoded surrogates),
// so no written part is malformed.
#include <string>
#include <string_view>

namespace qo::xml {

// The five predefined entities; tab, line feed and carriage return stay raw (character data).
void escape_xml_into(std::string_view text, std::string& out);
std::string escape_xml(std::string_view text);

// The five entities, and tab, line feed and carriage return as character references, so an
// attribute value survives the normalisation of a reader.
void escape_xml_attribute_into(std::string_view text, std::string& out);
std::string escape_xml_attribute(std::string_view text);

// Building blocks for the element writer, which escapes a narrower set.
enum EscapeFlags : unsigned {
  kEscapeAmpLtGt = 0,        // always on
  kEscapeQuot = 1u << 0,
  kEscapeApos = 1u << 1,
  kEscapeWhitespace = 1u << 2,  // tab, line feed, carriage return as &#9; &#10; &#13;
};
void append_escaped(std::string_view text, std::string& out, unsigned flags);

// Appends text with only the XML-illegal characters dropped (CDATA content).
void append_xml_legal(std::string_view text, std::string& out);

}  // namespace qo::xml
