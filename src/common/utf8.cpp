#include "common/utf8.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace qo {

void append_utf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

std::int32_t next_utf8_code_point(std::string_view text, std::size_t& offset) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int64_t>(text.size());
  auto i = static_cast<std::int64_t>(offset);
  UChar32 c = 0;
  U8_NEXT(bytes, i, length, c);
  offset = static_cast<std::size_t>(i);
  return c;
}

std::int32_t next_code_point_passing_surrogates(std::string_view text, std::size_t& offset) {
  const std::size_t start = offset;
  const std::int32_t c = next_utf8_code_point(text, offset);
  if (c >= 0 || start + 2 >= text.size()) return c;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[start + i]); };
  if (byte(0) != 0xED || byte(1) < 0xA0 || byte(1) > 0xBF || byte(2) < 0x80 || byte(2) > 0xBF) return c;
  offset = start + 3;
  return 0xD000 | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

std::string code_point_name(char32_t code_point) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code_point));
  return text;
}

namespace {

std::size_t utf16_units(std::string_view text, std::size_t& offset) {
  return next_utf8_code_point(text, offset) > 0xFFFF ? 2 : 1;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    // Skip ASCII eight bytes at a time: parts are mostly ASCII markup.
    while (offset + 8 <= bytes.size()) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + offset, 8);
      if ((word & 0x8080808080808080ull) != 0) break;
      offset += 8;
    }
    if (offset >= bytes.size()) break;
    if (static_cast<std::uint8_t>(bytes[offset]) < 0x80) {
      ++offset;
    } else if (next_utf8_code_point(bytes, offset) < 0) {
      return false;
    }
  }
  return true;
}

std::string decode_utf8_lossy(std::string_view bytes) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(bytes.size());
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    const std::size_t start = offset;
    if (next_utf8_code_point(bytes, offset) < 0) {
      out += kReplacement;
    } else {
      out.append(bytes.substr(start, offset - start));
    }
  }
  return out;
}

std::string escape_invalid_utf8(std::string_view bytes) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    const std::size_t start = offset;
    if (next_utf8_code_point(bytes, offset) >= 0) {
      out.append(bytes.substr(start, offset - start));
      continue;
    }
    for (const char byte : bytes.substr(start, offset - start)) {
      const auto value = static_cast<std::uint8_t>(byte);
      out += "\\x";
      out += kHex[value >> 4];
      out += kHex[value & 0xF];
    }
  }
  return out;
}

std::size_t utf16_length(std::string_view utf8) {
  std::size_t units = 0;
  std::size_t offset = 0;
  while (offset < utf8.size()) {
    // An ASCII byte is one unit: count a word of them at a time.
    while (offset + 8 <= utf8.size()) {
      std::uint64_t word;
      std::memcpy(&word, utf8.data() + offset, 8);
      if ((word & 0x8080808080808080ull) != 0) break;
      offset += 8;
      units += 8;
    }
    if (offset >= utf8.size()) break;
    if (static_cast<std::uint8_t>(utf8[offset]) < 0x80) {
      ++offset;
      ++units;
    } else {
      units += utf16_units(utf8, offset);
    }
  }
  return units;
}

std::string_view cut_at_byte_limit(std::string_view utf8, std::size_t max_bytes) {
  if (max_bytes >= utf8.size()) return utf8;
  std::size_t end = max_bytes;
  // Step back over continuation bytes to the start of the character that straddles the limit.
  while (end > 0 && U8_IS_TRAIL(static_cast<std::uint8_t>(utf8[end]))) --end;
  return utf8.substr(0, end);
}

std::size_t utf8_offset_at_most_utf16(std::string_view utf8, std::size_t units) {
  std::size_t counted = 0;
  std::size_t offset = 0;
  while (offset < utf8.size()) {
    std::size_t next = offset;
    const std::size_t width = utf16_units(utf8, next);
    if (counted + width > units) break;
    counted += width;
    offset = next;
  }
  return offset;
}

std::size_t utf8_offset_at_least_utf16(std::string_view utf8, std::size_t units) {
  std::size_t counted = 0;
  std::size_t offset = 0;
  while (offset < utf8.size() && counted < units) counted += utf16_units(utf8, offset);
  return offset;
}

}  // namespace qo
