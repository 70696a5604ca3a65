/*
 * Builds the JSON toolkit's error messages and works out text positions. A tree node is first
 * reduced to a Found, which describe() turns into words and the invalid_* functions set beside
 * what was expected. Names and strings taken from input pass through the clipping helpers, while
 * names from descriptions are written whole. The errors built here carry no position; display()
 * adds one only when it has been set.
 */
#include "common/json/error.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "common/json/content.h"
#include "common/json/number_text.h"
#include "common/json/value.h"
#include "common/clipped_input.h"

namespace qo::json {

Position position_at(std::string_view text, std::size_t offset) {
  if (offset > text.size()) offset = text.size();
  Position pos;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++pos.line;
      line_start = i + 1;
    }
  }
  pos.column = offset - line_start;
  return pos;
}

std::string Error::display() const {
  if (!position) return message;
  return message + " at line " + std::to_string(position->line) + " column " +
         std::to_string(position->column);
}

namespace {

// Shared by Value and Content, which offer the same accessors. Scalars are copied, strings
// included, so the Found does not depend on the tree afterwards.
template <class Tree>
Found found_of_tree(const Tree& t) {
  switch (t.kind()) {
    case Kind::Null: return Found::null();
    case Kind::Bool: return Found::of_bool(t.as_bool());
    case Kind::Number: return Found::of_number(t.as_number());
    case Kind::String: return Found::of_string(t.as_string());
    case Kind::Array: return Found::sequence();
    case Kind::Object: break;
  }
  return Found::map();
}

// Characters the quoted debug form writes as \u{...}: controls, format and unassigned
// characters, separators other than the space, and marks that extend the grapheme before them.
bool needs_code_point_escape(UChar32 c) {
  if (c < 0x20 || c == 0x7F) return true;
  // Printable ASCII leaves here, which also keeps the ordinary space away from the
  // U_SPACE_SEPARATOR case below. The no-break space U+00A0 does reach that case and is escaped.
  if (c < 0x7F) return false;
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_SPACE_SEPARATOR: return true;
    default: break;
  }
  return u_hasBinaryProperty(c, UCHAR_GRAPHEME_EXTEND);
}

// U+D800..U+DFFF written the way UTF-8 would write any other three-byte character.
bool is_encoded_surrogate(const std::uint8_t* bytes, std::int32_t length) {
  // The length is that of the remaining bytes and is tested first, so a text cut off after 0xED is
  // not read past its end.
  return length >= 3 && bytes[0] == 0xED && bytes[1] >= 0xA0 && bytes[1] <= 0xBF && bytes[2] >= 0x80 &&
         bytes[2] <= 0xBF;
}

void append_code_point_escape(std::string& out, std::uint32_t c) {
  static constexpr char kHex[] = "0123456789abcdef";
  char digits[8];
  int n = 0;
  do {
    digits[n++] = kHex[c & 0xF];
    c >>= 4;
  } while (c != 0);
  out += "\\u{";
  while (n > 0) out += digits[--n];
  out += '}';
}

}  // namespace

Found found_of(const Value& value) { return found_of_tree(value); }
Found found_of(const Content& content) { return found_of_tree(content); }

std::string quoted_debug_text(std::string_view text) {
  std::string out = "\"";
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  while (i < length) {
    const std::int32_t start = i;
    UChar32 c;
    // U8_NEXT moves i past the character and sets c negative for malformed bytes; start keeps
    // where the character began, for the copy and the surrogate check.
    U8_NEXT(bytes, i, length, c);
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\t': out += "\\t"; continue;
      case '\r': out += "\\r"; continue;
      case '\n': out += "\\n"; continue;
      case 0: out += "\\0"; continue;
      default: break;
    }
    if (c < 0 && is_encoded_surrogate(bytes + start, length - start)) {
      // A lone surrogate as Python hands one over (three bytes) shows as itself.
      append_code_point_escape(out, 0xD000u | ((bytes[start + 1] & 0x3Fu) << 6) | (bytes[start + 2] & 0x3Fu));
      i = start + 3;
    } else if (c < 0) {
      out += "\\u{fffd}";  // a malformed byte sequence shows as the replacement character
    } else if (needs_code_point_escape(c)) {
      // The negative values must be handled before this branch, because needs_code_point_escape
      // would accept them as controls and the cast would make them huge.
      append_code_point_escape(out, static_cast<std::uint32_t>(c));
    } else {
      out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
  }
  out += '"';
  return out;
}

std::string describe(const Found& found) {
  switch (found.tag) {
    case Found::Tag::Null: return "null";
    case Found::Tag::Bool: return found.boolean ? "boolean `true`" : "boolean `false`";
    case Found::Tag::Integer:
      // Found::of_number tags F64 numbers as Float, so an integer that is not I64 is printed from
      // the unsigned member.
      return "integer `" +
             (found.number.kind == Number::Kind::I64 ? std::to_string(found.number.i)
                                                     : std::to_string(found.number.u)) +
             "`";
    case Found::Tag::Float: {
      char buffer[32];
      // The returned length bounds the text, so the buffer needs no terminator.
      const std::size_t n = format_json_float(found.number.f, buffer);
      return "floating point `" + std::string(buffer, n) + "`";
    }
    case Found::Tag::String: return "string " + quoted_input(found.text);
    case Found::Tag::Sequence: return "sequence";
    case Found::Tag::Map: return "map";
    case Found::Tag::UnitVariant: break;
  }
  return "unit variant";
}

Error invalid_type(const Found& found, std::string_view expected) {
  return Error("invalid type: " + describe(found) + ", expected " + std::string(expected));
}

Error invalid_value(const Found& found, std::string_view expected) {
  return Error("invalid value: " + describe(found) + ", expected " + std::string(expected));
}

Error invalid_length(std::uint64_t length, std::string_view expected) {
  return Error("invalid length " + std::to_string(length) + ", expected " + std::string(expected));
}

Error missing_field(std::string_view key) {
  return Error("missing field `" + clipped_input(key) + "`");
}

Error duplicate_field(std::string_view key) {
  return Error("duplicate field `" + clipped_input(key) + "`");
}

Error unknown_variant(std::string_view name, std::span<const std::string_view> names) {
  return Error("unknown variant `" + clipped_input(name) + "`, expected " + one_of(names));
}

Error unknown_field(std::string_view name, std::span<const std::string_view> names) {
  return Error("unknown field `" + clipped_input(name) + "`, expected " + one_of(names));
}

Error untagged_mismatch(std::string_view union_name) {
  return Error("data did not match any variant of untagged enum " + std::string(union_name));
}

Error custom(std::string message) { return Error(std::move(message)); }

// An empty list gives "nothing", so a message reads "expected nothing". Two names are joined by
// "or"; from three on they follow "one of", separated by commas.
std::string one_of(std::span<const std::string_view> names) {
  std::string out;
  auto quoted = [&out](std::string_view name) {
    out += '`';
    out += name;
    out += '`';
  };
  if (names.empty()) return "nothing";
  if (names.size() == 1) {
    quoted(names[0]);
  } else if (names.size() == 2) {
    quoted(names[0]);
    out += " or ";
    quoted(names[1]);
  } else {
    out += "one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) out += ", ";
      quoted(names[i]);
    }
  }
  return out;
}

std::string struct_len_text(std::string_view expecting, std::size_t count) {
  return std::string(expecting) + " with " + std::to_string(count) +
         (count == 1 ? " element" : " elements");
}

// Serves as the expected part of invalid_length: three items where two were read give "invalid
// length 3, expected 2 elements in sequence".
std::string in_sequence_text(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " element in sequence" : " elements in sequence");
}

}  // namespace qo::json
