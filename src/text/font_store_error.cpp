/*
 * Builds the message from the kind and the one field that kind fills, if it has one.
 */
#include "text/font_store_error.h"

namespace qo::text {

std::string FontStoreError::message() const {
  switch (kind) {
    case Kind::FontParse: return "font parse error: " + text;
    case Kind::MissingTable: return "font is missing required table " + text;
    case Kind::UnknownFontId: return "unknown FontId for this FontStore";
    case Kind::GlyphOutOfRange:
      return "glyph id " + std::to_string(glyph_id) + " out of range for this font";
    case Kind::GlyphOutline: return "glyph outline error: " + text;
  }
  // Reached only if kind holds none of the listed values.
  return {};
}

}  // namespace qo::text
