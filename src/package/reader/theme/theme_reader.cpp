/*
 * Reads the theme part into a model theme by laying what the part gives over the default theme.
 * The entry is found, checked for blank text and parsed with a filter that drops content no reader
 * here uses; then the colour and font schemes are taken from the root. A missing or unusable piece
 * keeps its default, while a parse error is returned to the caller. The typefaces chosen by the
 * font languages are filled in last. Values are copied into the model, because the parsed nodes
 * live only as long as theme_of_part runs.
 */
#include "package/reader/theme/theme_reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "common/utf8.h"
#include "common/white_space.h"
#include "package/reader/parts/text_part.h"
#include "package/reader/theme/theme_defaults.h"
#include "package/reader/theme/theme_font_lang.h"
#include "package/reader/theme/theme_lookup.h"
#include "package/reader/parts/xml_root.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::reader {
namespace {

constexpr std::string_view kThemePart = "word/theme/theme1.xml";

// An empty value counts as missing, so that it cannot replace a default colour with nothing.
std::optional<std::string_view> non_empty_attr(const xml::XmlElement& element,
                                               std::string_view local) {
  const auto value = element.attr("a", local);
  if (!value || value->empty()) return std::nullopt;
  return value;
}

// Fixed colours for system colour names, used when the file records no last colour. Names match in
// exact case, and an unknown name gives none.
std::optional<std::string_view> system_colour(std::string_view name) {
  if (name == "menu" || name == "window" || name == "btnFace" || name == "btnHighlight" ||
      name == "highlightText") {
    return "FFFFFF";
  }
  if (name == "btnText" || name == "menuText" || name == "windowText" || name == "captionText") {
    return "000000";
  }
  if (name == "grayText") return "808080";
  if (name == "highlight") return "0078D7";
  return std::nullopt;
}

// Skips nodes that are not elements, such as white space between tags.
const xml::XmlElement* first_element_child(const xml::XmlElement& element) {
  for (const xml::XmlNode& child : element.children) {
    if (const xml::XmlElement* found = child.as_element()) return found;
  }
  return nullptr;
}

// Only srgbClr and sysClr give a colour; other kinds keep the default.
std::optional<std::string> slot_colour(const xml::XmlElement& slot) {
  const xml::XmlElement* colour = first_element_child(slot);
  if (colour == nullptr) return std::nullopt;
  const std::string_view kind = xml::local_name(colour->name);
  if (kind == "srgbClr") {
    if (auto value = non_empty_attr(*colour, "val")) return std::string(*value);
  } else if (kind == "sysClr") {
    // The recorded last colour wins over the fixed table, so a windowText with lastClr "111111"
    // gives "111111" and not "000000".
    if (auto last = non_empty_attr(*colour, "lastClr")) return std::string(*last);
    if (auto value = colour->attr("a", "val")) {
      if (auto known = system_colour(*value)) return std::string(*known);
    }
  }
  return std::nullopt;
}

model::ThemeColorScheme read_colour_scheme(const xml::XmlElement& scheme) {
  // Starting from the defaults means that a slot which is missing, or has no readable colour,
  // needs no handling of its own.
  model::ThemeColorScheme colours = default_theme_colors();
  for (std::string_view slot_name : {"dk1", "lt1", "dk2", "lt2", "accent1", "accent2", "accent3",
                                     "accent4", "accent5", "accent6", "hlink", "folHlink"}) {
    const xml::XmlElement* slot = xml::find_child(scheme, "a", slot_name);
    if (slot == nullptr) continue;
    // The pointer is used without a null check, which holds because every name in the list above
    // is one theme_color_slot knows. A name added there needs a slot in theme_lookup first.
    if (auto colour = slot_colour(*slot)) {
      *theme_color_slot(colours, slot_name) = std::move(*colour);
    }
  }
  return colours;
}

// A missing typeface becomes an empty string, which the font lookup and the language completion
// both take as not given.
std::string theme_reader_typeface_of(const xml::XmlElement* element) {
  if (element == nullptr) return {};
  return std::string(element->attr("a", "typeface").value_or(""));
}

// A font element that is present replaces the fallback whole; nothing of the default font is
// merged into it, even when the element has no children.
model::ThemeFonts font_or_default(const xml::XmlElement& scheme, std::string_view local,
                                  model::ThemeFonts fallback) {
  const xml::XmlElement* font = xml::find_child(scheme, "a", local);
  return font == nullptr ? std::move(fallback) : read_theme_font_scheme(font->children);
}

void read_theme_elements(const xml::XmlElement& elements, model::Theme& theme) {
  if (const auto* scheme = xml::find_child(elements, "a", "clrScheme")) {
    theme.color_scheme = read_colour_scheme(*scheme);
  }
  if (const auto* fonts = xml::find_child(elements, "a", "fontScheme")) {
    model::ThemeFontScheme& scheme = theme.font_scheme;  // still the default theme's here
    // The default font is moved into the parameter before the result is assigned back, so without
    // a majorFont element it returns to its place unchanged.
    scheme.major_font = font_or_default(*fonts, "majorFont", std::move(scheme.major_font));
    scheme.minor_font = font_or_default(*fonts, "minorFont", std::move(scheme.minor_font));
  }
}

model::Theme theme_from_root(const xml::XmlElement& root) {
  model::Theme theme = default_theme();
  // Only a missing name gets the default; an empty name attribute is kept as empty.
  theme.name = std::string(root.attr("a", "name").value_or("Office Theme"));
  if (const auto* elements = xml::find_child(root, "a", "themeElements")) {
    read_theme_elements(*elements, theme);
  }
  return theme;
}

// Trimming stops at the first other character, so most parts need no full UTF-8 check here.
bool is_blank_text(std::string_view text) {
  return trim_white_space(text).empty() && is_valid_utf8(text);
}

// theme_from_root reads the root's themeElements and in them only the colour and font schemes,
// so the rest of the theme (its format scheme, mostly) keeps no content in the tree.
bool theme_content_unread(std::size_t depth, std::string_view name) {
  // The root is kept, then its themeElements, then the two schemes below that. This must stay in
  // step with theme_from_root and read_theme_elements: a newly read element has to be let through
  // here too, or it is found without its content.
  if (depth == 0) return false;
  if (depth == 1) return !xml::qname_matches(name, "a", "themeElements");
  return !xml::qname_matches(name, "a", "clrScheme") && !xml::qname_matches(name, "a", "fontScheme");
}

constexpr xml::XmlContentFilter kThemeContentRead{2, theme_content_unread};

std::expected<model::Theme, package::DocxParseError> theme_of_part(const PackageEntryTable& entries,
                                                                   package::ParseBudget& budget) {
  const PackageEntry* entry = find_package_entry(entries, kThemePart);
  if (entry == nullptr) return default_theme();
  // A blank part is settled before parsing, so it gives the default theme without reaching the
  // parser.
  if (is_blank_text(entry_text(*entry))) return default_theme();
  auto nodes = parse_text_part(*entry, kThemePart, budget, kThemeContentRead);
  // The result has two layers: an empty outer one means there is nothing to read and gives the
  // default theme, while an inner error is a real failure and is passed on.
  if (!nodes) return default_theme();
  if (!*nodes) return std::unexpected(std::move(nodes->error()));
  const xml::XmlElement* root = root_element(**nodes);
  return root == nullptr ? default_theme() : theme_from_root(*root);
}

// Whether `text` is the literal `word`. A comparison of a known length compiles to a few loads,
// where a string comparison stays a call in the unity build; a theme has many fonts.
template <std::size_t N>
bool is_word(std::string_view text, const char (&word)[N]) {
  // N counts the literal's closing zero, so "script" has N = 7 and compares 6 bytes. The size test
  // comes first and keeps memcmp within the text.
  return text.size() == N - 1 && std::memcmp(text.data(), word, N - 1) == 0;
}

// Both members view the element's attributes, so they must be copied before the tree goes away.
struct ScriptTypeface {
  std::optional<std::string_view> script;
  std::optional<std::string_view> typeface;
};

// The non-empty a:script and a:typeface of a script font, each else its unprefixed attribute, as
// non_empty_attr would give them, in one pass over the attributes.
ScriptTypeface script_typeface(const xml::XmlElement& font) {
  std::optional<std::string_view> script, bare_script, typeface, bare_typeface;
  for (const xml::XmlAttribute& attribute : font.attributes) {
    std::string_view name = attribute.name;
    // Only the prefix "a:" is stripped. A name with another prefix keeps it and so matches neither
    // word.
    const bool prefixed = name.size() > 2 && name[0] == 'a' && name[1] == ':';
    if (prefixed) name.remove_prefix(2);
    if (is_word(name, "script")) {
      (prefixed ? script : bare_script) = attribute.value;
    } else if (is_word(name, "typeface")) {
      (prefixed ? typeface : bare_typeface) = attribute.value;
    }
  }
  const auto non_empty = [](std::optional<std::string_view> value) {
    return value && !value->empty() ? value : std::nullopt;
  };
  // The prefixed attribute is chosen by being present, not by having text: an empty a:script gives
  // none even when a plain script attribute has a value.
  return {non_empty(script ? script : bare_script), non_empty(typeface ? typeface : bare_typeface)};
}

// Which child of a font scheme an element is, by its local name.
enum class FontSchemeChild { Latin, EastAsian, ComplexScript, ScriptFont, Other };

FontSchemeChild font_scheme_child(std::string_view local) {
  if (is_word(local, "font")) return FontSchemeChild::ScriptFont;
  if (is_word(local, "latin")) return FontSchemeChild::Latin;
  if (is_word(local, "ea")) return FontSchemeChild::EastAsian;
  if (is_word(local, "cs")) return FontSchemeChild::ComplexScript;
  return FontSchemeChild::Other;
}

}  // namespace

// Makes two passes over the children, one to count the script fonts and one to read them. The
// order of the children does not matter, except that the first latin, ea and cs each win over
// later ones.
model::ThemeFonts read_theme_font_scheme(std::span<const xml::XmlNode> children) {
  // A name matches a:local exactly when its local part is `local`, so one look decides.
  const auto kind_of = [](const xml::XmlElement& child) {
    return font_scheme_child(child.name.local_part());
  };
  model::ThemeFonts font;
  // The count includes script fonts that are dropped below for lack of a script or typeface, so it
  // is an upper bound on the entries stored.
  font.fonts.reserve(static_cast<std::size_t>(
      std::ranges::count_if(children, [&kind_of](const xml::XmlNode& node) {
        const xml::XmlElement* child = node.as_element();
        return child != nullptr && kind_of(*child) == FontSchemeChild::ScriptFont;
      })));
  bool latin_seen = false, ea_seen = false, cs_seen = false;
  for (const xml::XmlNode& node : children) {
    const xml::XmlElement* child = node.as_element();
    if (child == nullptr) continue;
    switch (kind_of(*child)) {
      case FontSchemeChild::Latin:
        // The exchange marks the element as seen and tells whether it was before. A first latin
        // with an empty typeface therefore still blocks a second one.
        if (!std::exchange(latin_seen, true)) font.latin = theme_reader_typeface_of(child);
        break;
      case FontSchemeChild::EastAsian:
        if (!std::exchange(ea_seen, true)) font.ea = theme_reader_typeface_of(child);
        break;
      case FontSchemeChild::ComplexScript:
        if (!std::exchange(cs_seen, true)) font.cs = theme_reader_typeface_of(child);
        break;
      case FontSchemeChild::ScriptFont:
        // Both halves are required: an entry without a script could not be looked up, and one
        // without a typeface has nothing to give.
        if (const ScriptTypeface named = script_typeface(*child); named.script && named.typeface) {
          font.fonts.set(std::string(*named.script), std::string(*named.typeface));
        }
        break;
      case FontSchemeChild::Other:
        break;
    }
  }
  return font;
}

std::expected<model::Theme, package::DocxParseError> read_theme_part(
    const PackageEntryTable& entries, const std::optional<model::ThemeFontLanguages>& font_lang,
    package::ParseBudget& budget) {
  auto theme = theme_of_part(entries, budget);
  // Runs for the default theme as well as a parsed one, and only after reading, since it fills
  // just the slots still empty. An error passes through untouched.
  if (theme) apply_theme_font_lang(*theme, font_lang);
  return theme;
}

}  // namespace qo::reader
