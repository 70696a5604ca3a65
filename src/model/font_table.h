/*
 * Plain value records for declared fonts, each with up to four embedded faces that are referred to
 * by relationship id. An absent optional compares unequal to an empty string or to false.
 */
#pragma once
// The font table part: one entry per declared font, in table order.
#include <optional>
#include <string>
#include <vector>

namespace qo::model {

struct EmbeddedFontReference {
  std::string rel_id;
  std::optional<std::string> font_key;
  std::optional<bool> subsetted;

  friend bool operator==(const EmbeddedFontReference&, const EmbeddedFontReference&) = default;
};

struct FontTableEntry {
  std::string name;
  std::optional<std::string> alt_name;
  std::optional<std::string> panose1;
  std::optional<std::string> charset;
  std::optional<std::string> family;
  std::optional<std::string> pitch;
  std::optional<EmbeddedFontReference> embed_regular;
  std::optional<EmbeddedFontReference> embed_bold;
  std::optional<EmbeddedFontReference> embed_italic;
  std::optional<EmbeddedFontReference> embed_bold_italic;

  friend bool operator==(const FontTableEntry&, const FontTableEntry&) = default;
};

struct FontTable {
  std::vector<FontTableEntry> fonts;

  // The vectors compare element by element, so two tables with the same fonts in another order are
  // unequal.
  friend bool operator==(const FontTable&, const FontTable&) = default;
};

}  // namespace qo::model
