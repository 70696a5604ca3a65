/*
 * Reads the children of a w:rPr, already filed by name, into one TextFormatting record. Each form
 * of read_run_properties that is given an element ends in read_run_properties_into, which sends
 * the common small shape down a short path and otherwise fills the record group by group. A mask
 * of child names guards each group of plain values, while underline, colour, shading, fonts and
 * language fill boxes nested in the record. A record in which nothing was set is removed again,
 * unless a w:shd child was present. The attribute arrays, the enums that index them and the child
 * masks depend on each other and must change together.
 */
#include "package/reader/properties/run_properties_reader.h"

#include <array>
#include <utility>

#include "common/ascii.h"
#include "common/white_space.h"
#include "package/reader/properties/color_attrs.h"
#include "package/reader/properties/on_off_rules.h"
#include "package/reader/properties/property_lookup.h"
#include "package/reader/theme/theme_lookup.h"
#include "package/reader/properties/unset_records.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// Read in one pass: every run property set of a style sheet may name its fonts.
constexpr std::array<std::string_view, 9> kFontAttributes{
    "ascii", "hAnsi", "eastAsia", "cs", "hint", "asciiTheme", "hAnsiTheme", "eastAsiaTheme",
    "cstheme"};
// The order is that of the enum in read_color. A name inserted in only one of the two places would
// make the later positions read the wrong attribute.
constexpr std::array<std::string_view, 4> kColorAttributes{"val", "themeColor", "themeTint",
                                                           "themeShade"};
constexpr std::array<std::string_view, 5> kUnderlineAttributes{"val", "color", "themeColor",
                                                               "themeTint", "themeShade"};
constexpr std::array<std::string_view, 3> kLanguageAttributes{"val", "eastAsia", "bidi"};
constexpr std::array<std::string_view, 9> kShadingAttributes{
    "val", "color", "themeColor", "themeTint", "themeShade", "fill", "themeFill", "themeFillTint",
    "themeFillShade"};

// The readers below fill a fresh box of the record in place: a run property set is read inside
// the record that keeps it, so no record is built aside and moved in.
void read_underline(const XmlElement* u, model::OwnedOptional<model::UnderlineValue>& box) {
  if (!u) return;
  enum : std::size_t { kVal, kColor, kThemeColor, kThemeTint, kThemeShade };
  const auto found = w_attrs<kUnderlineAttributes>(*u);
  const auto style = nonempty(found[kVal]);
  // Without a style there is no underline record, even when the element names a colour.
  if (!style) return;
  model::UnderlineValue& underline = box.emplace();
  underline.style = *style;
  // Tint and shade alone do not create a colour; they are passed on only with a plain or theme
  // colour.
  if (found[kColor] || found[kThemeColor]) {
    fill_color_value(underline.color.emplace(), found[kColor], found[kThemeColor],
                     found[kThemeTint], found[kThemeShade]);
  }
}

void read_color(const XmlElement* color, model::OwnedOptional<model::ColorValue>& box) {
  if (!color) return;
  enum : std::size_t { kVal, kThemeColor, kThemeTint, kThemeShade };
  const auto found = w_attrs<kColorAttributes>(*color);
  // Unlike an underline without a style, a w:color without any attribute still fills the box.
  fill_color_value(box.emplace(), found[kVal], found[kThemeColor], found[kThemeTint],
                   found[kThemeShade]);
}

void resolve_theme_slot(std::optional<std::string>& slot, const std::optional<std::string>& theme_ref,
                        const model::Theme* theme) {
  if (!theme || !theme_ref) return;
  // An empty name counts as no name, so a slot that is present but empty is replaced as well as an
  // unset one.
  if (slot && !slot->empty()) return;  // an explicit font name wins over the theme form
  slot = resolve_theme_font(theme, *theme_ref);
}

void read_fonts(const XmlElement* fonts, const model::Theme* theme,
                model::SharedOptional<model::FontFamily>& box) {
  if (!fonts) return;
  enum : std::size_t {
    kAscii, kHAnsi, kEastAsia, kCs, kHint, kAsciiTheme, kHAnsiTheme, kEastAsiaTheme, kCsTheme
  };
  // Catches a name added to the array without a position here, or the reverse. It cannot catch a
  // changed order.
  static_assert(kCsTheme + 1 == kFontAttributes.size());
  const auto found = w_attrs<kFontAttributes>(*fonts);
  model::FontFamily& family = box.emplace();
  keep_as_text(family.ascii, found[kAscii]);
  keep_as_text(family.h_ansi, found[kHAnsi]);
  keep_as_text(family.east_asia, found[kEastAsia]);
  keep_as_text(family.cs, found[kCs]);
  const auto hint = found[kHint];
  // Any other hint text leaves the hint unset in the fresh record.
  if (hint && (*hint == "default" || *hint == "eastAsia" || *hint == "cs")) keep_as_text(family.hint, hint);
  keep_as_text(family.ascii_theme, nonempty(found[kAsciiTheme]));
  keep_as_text(family.h_ansi_theme, nonempty(found[kHAnsiTheme]));
  keep_as_text(family.east_asia_theme, nonempty(found[kEastAsiaTheme]));
  keep_as_text(family.cs_theme, nonempty(found[kCsTheme]));
  // The theme references must be stored before these calls, which read them from the record. They
  // stay there beside the resolved names, so both forms remain available.
  resolve_theme_slot(family.ascii, family.ascii_theme, theme);
  resolve_theme_slot(family.h_ansi, family.h_ansi_theme, theme);
  resolve_theme_slot(family.east_asia, family.east_asia_theme, theme);
  resolve_theme_slot(family.cs, family.cs_theme, theme);
}

void read_language(const XmlElement* lang, model::OwnedOptional<model::RunLanguage>& box) {
  if (!lang) return;
  enum : std::size_t { kVal, kEastAsia, kBidi };
  const auto found = w_attrs<kLanguageAttributes>(*lang);
  auto latin = valid_language_tag(found[kVal]);
  auto east_asia = valid_language_tag(found[kEastAsia]);
  auto bidi = valid_language_tag(found[kBidi]);
  // One valid tag is enough for a record, and the others stay unset in it: "en-US" with a bidi of
  // "ar--SA" keeps only the first.
  if (!latin && !east_asia && !bidi) return;
  box.emplace(std::move(latin), std::move(east_asia), std::move(bidi));
}

// Each child read here must also be listed in kToggleRunChildren. The call is skipped when none of
// the listed children is present, so an unlisted child standing alone would be missed.
void run_properties_reader_read_toggles(const RunPropertyChildren& rpr, model::TextFormatting& f) {
  f.bold = on_off_toggle(rpr["b"]);
  f.bold_cs = on_off_toggle(rpr["bCs"]);
  f.italic = on_off_toggle(rpr["i"]);
  f.italic_cs = on_off_toggle(rpr["iCs"]);
  f.strike = on_off_toggle(rpr["strike"]);
  f.double_strike = on_off_toggle(rpr["dstrike"]);
  f.small_caps = on_off_toggle(rpr["smallCaps"]);
  f.all_caps = on_off_toggle(rpr["caps"]);
  f.hidden = on_off_toggle(rpr["vanish"]);
  f.emboss = on_off_toggle(rpr["emboss"]);
  f.imprint = on_off_toggle(rpr["imprint"]);
  f.outline = on_off_toggle(rpr["outline"]);
  f.shadow = on_off_toggle(rpr["shadow"]);
  f.rtl = on_off_toggle(rpr["rtl"]);
  f.cs = on_off_toggle(rpr["cs"]);
  f.snap_to_grid = on_off_toggle(rpr["snapToGrid"]);
}

// The w:val of a child as a number; an absent child, as most of these are, costs no call.
std::optional<double> rpr_val_number(const XmlElement* element) {
  if (element == nullptr) return std::nullopt;
  return w_attr_number(element, "val");
}

void read_numbers(const RunPropertyChildren& rpr, model::TextFormatting& f) {
  f.font_size = rpr_val_number(rpr["sz"]);
  f.font_size_cs = rpr_val_number(rpr["szCs"]);
  f.spacing = rpr_val_number(rpr["spacing"]);
  f.position = rpr_val_number(rpr["position"]);
  // Here "w" is the local name of the child element w:w, not the namespace prefix.
  f.scale = rpr_val_number(rpr["w"]);
  f.kerning = rpr_val_number(rpr["kern"]);
}

void read_texts(const RunPropertyChildren& rpr, model::TextFormatting& f) {
  f.vert_align = val_if_allowed(rpr["vertAlign"], "superscript", "subscript", "baseline");
  f.highlight = w_attr_nonempty(rpr["highlight"], "val");
  f.effect = w_attr_nonempty(rpr["effect"], "val");
  f.emphasis_mark = w_attr_nonempty(rpr["em"], "val");
  f.style_id = w_attr_nonempty(rpr["rStyle"], "val");
}

// The children each group of members is read from: a group none of whose children is present
// leaves its members unset.
constexpr std::uint64_t kToggleRunChildren = RunPropertyChildren::set_of(
    {"b", "bCs", "i", "iCs", "strike", "dstrike", "smallCaps", "caps", "vanish", "emboss",
     "imprint", "outline", "shadow", "rtl", "cs", "snapToGrid"});
// Must name the same children as read_numbers, which runs only when one of them is present.
constexpr std::uint64_t kNumberRunChildren =
    RunPropertyChildren::set_of({"sz", "szCs", "spacing", "position", "w", "kern"});
// Must name the same children as read_texts, for the same reason.
constexpr std::uint64_t kTextRunChildren =
    RunPropertyChildren::set_of({"vertAlign", "highlight", "effect", "em", "rStyle"});

// The children of the w:rPr most runs have, which leave every other member unset.
constexpr std::uint64_t kCommonRunChildren =
    RunPropertyChildren::set_of({"b", "bCs", "i", "iCs", "sz", "szCs", "rStyle"});

// read_run_properties for a w:rPr of only those children, read into `holder` (an optional or a
// box) where the record stays.
template <class Holder>
void read_common_run_properties(const RunPropertyChildren& rpr, Holder& holder) {
  model::TextFormatting& f = holder.emplace();
  f.bold = on_off_toggle(rpr["b"]);
  f.bold_cs = on_off_toggle(rpr["bCs"]);
  f.italic = on_off_toggle(rpr["i"]);
  f.italic_cs = on_off_toggle(rpr["iCs"]);
  f.font_size = w_attr_number(rpr["sz"], "val");
  f.font_size_cs = w_attr_number(rpr["szCs"], "val");
  f.style_id = w_attr_nonempty(rpr["rStyle"], "val");
  // A child can be present and still set nothing, such as a w:rStyle with an empty value. The test
  // must cover each member assigned above, or a record holding only the forgotten one would be
  // thrown away.
  if (!f.bold && !f.bold_cs && !f.italic && !f.italic_cs && !f.font_size && !f.font_size_cs &&
      !f.style_id) {
    holder.reset();
  }
}

}  // namespace

// A w:rPr without any listed child passes too, and the short path then leaves the holder empty.
bool has_common_run_shape(const RunPropertyChildren& rpr) { return rpr.only(kCommonRunChildren); }

void read_common_run_properties(const RunPropertyChildren& rpr,
                                model::SharedOptional<model::TextFormatting>& box) {
  // The explicit template argument selects the template above. A plain call would prefer this
  // overload and recurse without end.
  read_common_run_properties<model::SharedOptional<model::TextFormatting>>(rpr, box);
}

std::optional<model::TextFormatting> read_run_properties(const XmlElement* rpr,
                                                         const model::Theme* theme) {
  if (!rpr) return std::nullopt;
  return read_run_properties(RunPropertyChildren(rpr), theme);
}

namespace {

// Into `result`, an optional or a box; `fonts`, when given, stands for what the w:rFonts child
// reads as.
template <class Holder>
void read_run_properties_into(const RunPropertyChildren& rpr, const model::Theme* theme,
                              Holder& result,
                              const model::SharedOptional<model::FontFamily>* fonts = nullptr) {
  // The short path can ignore both the theme and `fonts`: the common shape has no w:rFonts child,
  // and `fonts` is given only when there is one.
  if (has_common_run_shape(rpr)) {
    read_common_run_properties(rpr, result);
    return;
  }
  model::TextFormatting& f = result.emplace();
  if (rpr.any_of(kToggleRunChildren)) run_properties_reader_read_toggles(rpr, f);
  if (rpr.any_of(kNumberRunChildren)) read_numbers(rpr, f);
  if (rpr.any_of(kTextRunChildren)) read_texts(rpr, f);
  read_underline(rpr["u"], f.underline);
  read_color(rpr["color"], f.color);
  const XmlElement* shd = rpr["shd"];
  read_shading(shd, f.shading);
  if (fonts != nullptr) {
    // The theme is not consulted on this branch, so the fonts passed in must already have been
    // read with the theme meant for this record.
    f.font_family = *fonts;
  } else {
    read_fonts(rpr["rFonts"], theme, f.font_family);
  }
  read_language(rpr["lang"], f.language);
  // The element is tested rather than f.shading: a w:shd that sets nothing leaves the shading
  // empty but still keeps an otherwise unset record.
  if (!shd && f == kUnsetTextFormatting) result.reset();
}

}  // namespace

std::optional<model::TextFormatting> read_run_properties(const RunPropertyChildren& rpr,
                                                         const model::Theme* theme) {
  // Built inside the result, which is returned by name, so the record is never moved.
  std::optional<model::TextFormatting> result;
  read_run_properties_into(rpr, theme, result);
  return result;
}

void read_run_properties(const RunPropertyChildren& rpr, const model::Theme* theme,
                         const model::SharedOptional<model::FontFamily>* fonts,
                         model::SharedOptional<model::TextFormatting>& box) {
  read_run_properties_into(rpr, theme, box, fonts);
}

namespace {

using ShadingAttributes = std::array<std::optional<std::string_view>, kShadingAttributes.size()>;
// Positions in kShadingAttributes, shared by the check and the fill below. The assertion that
// follows guards the count, not the order.
enum : std::size_t {
  kShadingVal, kShadingColor, kShadingThemeColor, kShadingThemeTint, kShadingThemeShade,
  kShadingFill, kShadingThemeFill, kShadingThemeFillTint, kShadingThemeFillShade
};
static_assert(kShadingThemeFillShade + 1 == kShadingAttributes.size());

// A shading is kept when it sets a colour, a fill or a pattern.
bool sets_shading(const ShadingAttributes& found) {
  // Tint and shade are left out on purpose of the rule: a w:shd with only w:themeTint has no
  // colour to modify and yields no shading.
  return nonempty(found[kShadingColor]) || nonempty(found[kShadingThemeColor]) ||
         nonempty(found[kShadingFill]) || nonempty(found[kShadingThemeFill]) ||
         nonempty(found[kShadingVal]);
}

void fill_shading(const ShadingAttributes& found, model::ShadingProperties& shading) {
  const auto color = nonempty(found[kShadingColor]);
  const auto theme_color = nonempty(found[kShadingThemeColor]);
  const auto fill = nonempty(found[kShadingFill]);
  const auto theme_fill = nonempty(found[kShadingThemeFill]);
  // Expects a fresh record: members without a matching attribute are not cleared here.
  if (color || theme_color) {
    model::ColorValue& pattern_color = shading.color.emplace();
    // The plain colour goes in without theme parts, because the pattern colour takes its tint and
    // shade only together with a theme colour, in the next step.
    if (color) fill_color_value(pattern_color, color, std::nullopt, std::nullopt, std::nullopt);
    if (theme_color) {
      keep_as_text(pattern_color.theme_color, theme_color);
      keep_as_text(pattern_color.theme_tint, found[kShadingThemeTint]);
      keep_as_text(pattern_color.theme_shade, found[kShadingThemeShade]);
    }
  }
  // Unlike the pattern colour, a fill keeps its tint and shade without a theme colour. With w:fill
  // "D9D9D9" and w:themeFillTint "33" the tint is stored, while w:color "D9D9D9" with w:themeTint
  // "33" drops it.
  if (fill || theme_fill) {
    model::ColorValue& fill_color = shading.fill.emplace();
    if (fill) fill_color_value(fill_color, fill, std::nullopt, std::nullopt, std::nullopt);
    keep_as_text(fill_color.theme_color, theme_fill);
    if (const auto tint = nonempty(found[kShadingThemeFillTint])) {
      keep_as_text(fill_color.theme_tint, tint);
    }
    if (const auto shade = nonempty(found[kShadingThemeFillShade])) {
      keep_as_text(fill_color.theme_shade, shade);
    }
  }
  keep_as_text(shading.pattern, nonempty(found[kShadingVal]));
}

}  // namespace

std::optional<model::ShadingProperties> read_shading(const XmlElement* shd) {
  if (!shd) return std::nullopt;
  const ShadingAttributes found = w_attrs<kShadingAttributes>(*shd);
  if (!sets_shading(found)) return std::nullopt;
  std::optional<model::ShadingProperties> result(std::in_place);
  fill_shading(found, *result);
  return result;
}

// Empties the box when there is no shading to store, so a value it held before cannot survive. The
// underline, font and language readers instead leave the box as it was.
void read_shading(const XmlElement* shd, model::OwnedOptional<model::ShadingProperties>& box) {
  // Most property sets have no w:shd: they skip gathering its attributes.
  if (!shd) {
    box.reset();
    return;
  }
  const ShadingAttributes found = w_attrs<kShadingAttributes>(*shd);
  if (!sets_shading(found)) {
    box.reset();
    return;
  }
  fill_shading(found, box.emplace());
}

std::optional<std::string> val_if_allowed(const XmlElement* element, std::string_view a,
                                          std::string_view b, std::string_view c) {
  auto value = w_attr(element, "val");
  if (value && (*value == a || *value == b || *value == c)) return value;
  return std::nullopt;
}

std::optional<std::string> valid_language_tag(std::optional<std::string_view> tag) {
  if (!tag) return std::nullopt;
  const std::string_view trimmed = trim_white_space(*tag);
  // The size counts bytes, which equals characters for any tag that passes, since the loop admits
  // only ASCII.
  if (trimmed.empty() || trimmed.size() > 63) return std::nullopt;
  // Counts the characters since the last hyphen. "en-US" counts 2, restarts at the hyphen and ends
  // at 2, so it passes; "en--US" fails at the second hyphen, and a nine-letter part fails at its
  // ninth letter.
  std::size_t part_length = 0;
  for (char c : trimmed) {
    if (c == '-') {
      if (part_length == 0) return std::nullopt;
      part_length = 0;
    } else if (!is_ascii_alphanumeric(c) || ++part_length > 8) {
      return std::nullopt;
    }
  }
  // A count of 0 here means that the tag ended in a hyphen, as in "en-".
  if (part_length == 0) return std::nullopt;
  return std::string(trimmed);
}

}  // namespace qo::reader
