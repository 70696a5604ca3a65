/*
 * Turns the w:font children of a font table root into entries. Each font is read on its own: the
 * name decides whether there is an entry at all, and the other properties are looked up child by
 * child and stay unset when absent or not accepted. The four embedded faces share one reader that
 * differs only in the child name it is given.
 */
#include "package/reader/font_table_reader.h"

#include <array>
#include <string>

#include "package/reader/on_off_rules.h"
#include "package/reader/property_lookup.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

constexpr std::array<std::string_view, 6> kFamilies = {"auto",   "roman",  "swiss",
                                                       "modern", "script", "decorative"};
constexpr std::array<std::string_view, 3> kPitches = {"fixed", "variable", "default"};

// Passes the value through only on an exact match, case included: "roman" is kept, while "Roman"
// and an empty string become none.
template <std::size_t N>
std::optional<std::string> one_of(std::optional<std::string> value,
                                  const std::array<std::string_view, N>& allowed) {
  if (!value) return std::nullopt;
  for (std::string_view candidate : allowed) {
    if (*value == candidate) return value;
  }
  return std::nullopt;
}

}  // namespace

// A reference is worth keeping only with a relationship id, so a missing or empty r:id drops the
// key and the subset flag with it.
std::optional<model::EmbeddedFontReference> read_embedded_font_ref(const xml::XmlElement& font,
                                                                   std::string_view local) {
  const xml::XmlElement* embed = first_child(&font, local);
  if (!embed) return std::nullopt;
  const auto rel_id = embed->attr("r", "id");
  if (!rel_id || rel_id->empty()) return std::nullopt;
  model::EmbeddedFontReference reference;
  reference.rel_id = std::string(*rel_id);
  reference.font_key = w_attr_nonempty(embed, "fontKey");
  reference.subsetted = true_or_unset(embed->attr("w", "subsetted"));
  return reference;
}

std::optional<model::FontTableEntry> read_font_entry(const xml::XmlElement& font) {
  auto name = w_attr_nonempty(&font, "name");
  // Without a name nothing else of the font is read.
  if (!name) return std::nullopt;
  model::FontTableEntry entry;
  entry.name = std::move(*name);
  entry.alt_name = child_val_nonempty(&font, "altName");
  entry.panose1 = child_val_nonempty(&font, "panose1");
  entry.charset = child_val_nonempty(&font, "charset");
  // Plain `child_val` is enough here, because an empty value is not in the list and is dropped by
  // `one_of`.
  entry.family = one_of(child_val(&font, "family"), kFamilies);
  entry.pitch = one_of(child_val(&font, "pitch"), kPitches);
  entry.embed_regular = read_embedded_font_ref(font, "embedRegular");
  entry.embed_bold = read_embedded_font_ref(font, "embedBold");
  entry.embed_italic = read_embedded_font_ref(font, "embedItalic");
  entry.embed_bold_italic = read_embedded_font_ref(font, "embedBoldItalic");
  return entry;
}

std::vector<model::FontTableEntry> read_font_table(const xml::XmlElement* root) {
  std::vector<model::FontTableEntry> entries;
  if (!root) return entries;
  for (const xml::XmlNode& child : root->children) {
    const xml::XmlElement* element = child.as_element();
    if (!element || !xml::qname_matches(element->name, "w", "font")) continue;
    // A font without a name is skipped and the remaining ones are still read.
    if (auto entry = read_font_entry(*element)) entries.push_back(std::move(*entry));
  }
  return entries;
}

}  // namespace qo::reader
