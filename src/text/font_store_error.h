#pragma once
// The error of every font store operation, with its fixed texts.
#include <cstdint>
#include <string>

namespace qo::text {

struct FontStoreError {
  enum class Kind {
    FontParse,        // the bytes are not a font this store can read
    MissingTable,     // a required table is absent or too short
    UnknownFontId,    // the id is not below the number of faces
    GlyphOutOfRange,  // the face has no outline for the glyph id
    GlyphOutline,     // the outline could not be produced
  };
  Kind kind;
  std::string text;            // FontParse, GlyphOutline: the description; MissingTable: the tag
  std::uint16_t glyph_id = 0;  // GlyphOutOfRange

  static FontStoreError font_parse(std::string text) { return {Kind::FontParse, std::move(text)}; }
  static FontStoreError missing_table(std::string tag) {
    return {Kind::MissingTable, std::move(tag)};
  }
  static FontStoreError unknown_font_id() { return {Kind::UnknownFontId, {}}; }
  static FontStoreError glyph_out_of_range(std::uint16_t glyph) {
    return {Kind::GlyphOutOfRange, {}, glyph};
  }
  static FontStoreError glyph_outline(std::string text) {
    return {Kind::GlyphOutline, std::move(text)};
  }

  std::string message() const;
  bool operator==(const FontStoreError&) const = default;
};

}  // namespace qo::text
