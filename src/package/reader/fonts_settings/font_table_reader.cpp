/*
 * Turns a font table root into a list of entries, one for each named font. The children of a font
 * are gathered once into a lookup by name, from which all its properties are then taken. Values
 * with a fixed vocabulary pass through a filter, and the embedded faces go through a helper that
 * the public single-reference reader uses too. A missing or refused property stays unset and does
 * not cost the entry.
 */
#include "package/reader/fonts_settings/font_table_reader.h"

#include <algorithm>
#include <array>
#include <string>

#include "package/reader/properties/on_off_rules.h"
#include "package/reader/properties/property_children.h"
#include "package/reader/properties/property_lookup.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

constexpr std::array<std::string_view, 6> kFamilies = {"auto",   "roman",  "swiss",
                                                       "modern", "script", "decorative"};
constexpr std::array<std::string_view, 3> kPitches = {"fixed", "variable", "default"};
// The lookup in `read_font_entry` is built over this list, and each child it asks for is named
// here. A property added there needs its child name added here.
constexpr ChildNames kFontChildNames{"altName",   "panose1",     "charset",
                                     "family",    "pitch",       "embedRegular",
                                     "embedBold", "embedItalic", "embedBoldItalic"};

// The comparison is exact, so "fixed" passes and "Fixed" gives none. An unlisted value is dropped,
// not replaced by a default.
template <std::size_t N>
std::optional<std::string> one_of(std::optional<std::string> value,
                                  const std::array<std::string_view, N>& allowed) {
  if (!value) return std::nullopt;
  for (std::string_view candidate : allowed) {
    if (*value == candidate) return value;
  }
  return std::nullopt;
}

// Takes the element already found, or null when the font has no such child, so callers need no
// check of their own. Without a non-empty r:id there is no reference, whatever other attributes
// are present.
std::optional<model::EmbeddedFontReference> embedded_font_ref(const xml::XmlElement* embed) {
  if (!embed) return std::nullopt;
  const auto rel_id = embed->attr("r", "id");
  if (!rel_id || rel_id->empty()) return std::nullopt;
  model::EmbeddedFontReference reference;
  reference.rel_id = std::string(*rel_id);
  reference.font_key = w_attr_nonempty(embed, "fontKey");
  reference.subsetted = true_or_unset(embed->attr("w", "subsetted"));
  return reference;
}

std::optional<std::string> val_nonempty(const xml::XmlElement* element) {
  return w_attr_nonempty(element, "val");
}

}  // namespace

// For a caller that wants one face: it searches the font's children directly and does not build
// the whole lookup.
std::optional<model::EmbeddedFontReference> read_embedded_font_ref(const xml::XmlElement& font,
                                                                   std::string_view local) {
  return embedded_font_ref(first_child(&font, local));
}

std::optional<model::FontTableEntry> read_font_entry(const xml::XmlElement& font) {
  auto name = w_attr_nonempty(&font, "name");
  if (!name) return std::nullopt;
  // Made after the name check, so a font that gives no entry does not pay for gathering its
  // children.
  const PropertyChildren<kFontChildNames> children(&font);
  model::FontTableEntry entry;
  entry.name = std::move(*name);
  entry.alt_name = val_nonempty(children["altName"]);
  entry.panose1 = val_nonempty(children["panose1"]);
  entry.charset = val_nonempty(children["charset"]);
  // An empty value needs no separate test, since it is in neither list and `one_of` turns it into
  // none.
  entry.family = one_of(w_attr(children["family"], "val"), kFamilies);
  entry.pitch = one_of(w_attr(children["pitch"], "val"), kPitches);
  entry.embed_regular = embedded_font_ref(children["embedRegular"]);
  entry.embed_bold = embedded_font_ref(children["embedBold"]);
  entry.embed_italic = embedded_font_ref(children["embedItalic"]);
  entry.embed_bold_italic = embedded_font_ref(children["embedBoldItalic"]);
  return entry;
}

std::vector<model::FontTableEntry> read_font_table(const xml::XmlElement* root) {
  std::vector<model::FontTableEntry> entries;
  if (!root) return entries;
  // Used for both the count and the reading loop, so the two agree on what a font is.
  const auto font_element = [](const xml::XmlNode& child) -> const xml::XmlElement* {
    const xml::XmlElement* element = child.as_element();
    return element && xml::qname_matches(element->name, "w", "font") ? element : nullptr;
  };
  // The entries are large records: room for all of them is made once, so none is moved.
  entries.reserve(static_cast<std::size_t>(std::ranges::count_if(
      root->children, [&](const xml::XmlNode& child) { return font_element(child) != nullptr; })));
  for (const xml::XmlNode& child : root->children) {
    const xml::XmlElement* element = font_element(child);
    if (!element) continue;
    // Fonts without a name were counted but add nothing, so the list may end up shorter than the
    // room reserved, never longer.
    if (auto entry = read_font_entry(*element)) entries.push_back(std::move(*entry));
  }
  return entries;
}

}  // namespace qo::reader
