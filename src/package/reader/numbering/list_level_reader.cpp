/*
 * Reads one numbering level element into a list level record, covering its start, number format,
 * text and the paragraph and run properties. read_numbering_part checks the level index and
 * returns a new record, while read_list_level_into fills a record in place for an index that is
 * already known. Most values that are absent or not recognised become none; the number format is
 * the exception and falls back to decimal.
 */
#include "package/reader/numbering/list_level_reader.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/white_space.h"
#include "package/reader/properties/color_attrs.h"
#include "package/reader/properties/property_children.h"
#include "package/reader/properties/tab_stop_reader.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// These lists hold the names that the functions below look up through PropertyChildren. Keep both
// in step: a lookup of a further child needs its name here too.
constexpr ChildNames kLevelChildNames{"start", "numFmt", "lvlText", "lvlJc", "suff", "pPr", "rPr",
                                      "lvlRestart", "isLgl", "legacy", "AlternateContent"};
constexpr ChildNames kLevelParagraphNames{"ind", "tabs"};
constexpr ChildNames kLevelRunNames{"rFonts", "sz", "color", "b", "i", "vanish"};
using LevelChildren = PropertyChildren<kLevelChildNames>;

// Format words that numbering_format_value passes through unchanged; a word not listed gives none.
// Keep the array size equal to the number of words, since a larger one would leave empty entries
// at the end.
constexpr std::array<std::string_view, 60> kNumberFormats{
    "decimal", "upperRoman", "lowerRoman", "upperLetter", "lowerLetter", "ordinal",
    "cardinalText", "ordinalText", "hex", "chicago", "bullet", "none", "decimalZero",
    "decimalFullWidth", "decimalFullWidth2", "decimalHalfWidth", "decimalEnclosedCircle",
    "decimalEnclosedCircleChinese", "decimalEnclosedFullstop", "decimalEnclosedParen",
    "numberInDash", "ideographDigital", "ideographTraditional", "ideographZodiac",
    "ideographZodiacTraditional", "ideographEnclosedCircle", "ideographLegalTraditional",
    "japaneseCounting", "japaneseDigitalTenThousand", "japaneseLegal", "aiueo", "aiueoFullWidth",
    "iroha", "irohaFullWidth", "chineseCounting", "chineseCountingThousand",
    "chineseLegalSimplified", "taiwaneseCounting", "taiwaneseCountingThousand",
    "taiwaneseDigital", "koreanCounting", "koreanDigital", "koreanDigital2", "koreanLegal",
    "ganada", "chosung", "hebrew1", "hebrew2", "arabicAlpha", "arabicAbjad", "hindiVowels",
    "hindiConsonants", "hindiNumbers", "hindiCounting", "thaiLetters", "thaiNumbers",
    "thaiCounting", "russianLower", "russianUpper", "vietnameseCounting"};

// Whether `words` holds `value`. Lengths are compared first: in the unity build a string
// comparison is a call, and most words differ in length from the value.
template <typename Words>
bool holds_word(const Words& words, std::string_view value) {
  return std::ranges::any_of(words, [value](std::string_view word) {
    return word.size() == value.size() && word == value;
  });
}

// Accepts null and passes it on, so a missing Choice or Fallback reads as a missing child without
// a test at the call.
const XmlElement* child(const XmlElement* element, std::string_view local) {
  return element == nullptr ? nullptr : xml::find_child(*element, "w", local);
}

std::optional<double> val_number(const XmlElement* element) {
  return element ? element->attr_number("w", "val") : std::nullopt;
}

// None means the element is absent, which differs from an element that says off.
std::optional<bool> on_off(const XmlElement* element) {
  if (element == nullptr) return std::nullopt;
  return element->val_on_off();
}

std::optional<std::string> val_if_one_of(const XmlElement* element,
                                         std::initializer_list<std::string_view> words) {
  if (element == nullptr) return std::nullopt;
  const auto value = element->attr("w", "val");
  if (!value || !holds_word(words, *value)) return std::nullopt;
  return std::string(*value);
}

// "0…01" up to the first comma: two characters give decimalZero, three to five the numbered ones.
std::optional<std::string> custom_format_name(std::optional<std::string_view> format) {
  if (!format) return std::nullopt;
  // Without a comma, find gives npos and substr keeps the whole text. "01, 02, 03" gives "01".
  const std::string_view head = trim_white_space(format->substr(0, format->find(',')));
  if (head.size() < 2 || head.back() != '1') return std::nullopt;
  // The first character other than 0 must be the last one: in "001" it sits at index 2 and passes,
  // in "011" at index 1 and is refused.
  if (head.find_first_not_of('0') != head.size() - 1) return std::nullopt;
  switch (head.size()) {
    case 2: return "decimalZero";
    case 3: return "decimalZero3";
    case 4: return "decimalZero4";
    // Five characters or more end here, so "000001" also gives decimalZero5.
    default: return "decimalZero5";
  }
}

std::optional<std::string> alternate_content_format(const XmlElement* alternate) {
  if (alternate == nullptr) return std::nullopt;
  const XmlElement* choice = xml::find_child(*alternate, "mc", "Choice");
  const XmlElement* fallback = xml::find_child(*alternate, "mc", "Fallback");
  // A format in Choice that isn't recognised counts as missing, so Fallback still gets its turn.
  if (auto name = numbering_format_value(child(choice, "numFmt"))) return name;
  return numbering_format_value(child(fallback, "numFmt"));
}

std::string level_format(const LevelChildren& level) {
  // A direct numFmt settles the matter even when its value is unusable: the result is then
  // decimal, and AlternateContent isn't consulted.
  if (const XmlElement* direct = level["numFmt"]) {
    return numbering_format_value(direct).value_or("decimal");
  }
  return alternate_content_format(level["AlternateContent"]).value_or("decimal");
}

std::optional<model::LegacyLevel> legacy_level(const XmlElement* element) {
  if (element == nullptr) return std::nullopt;
  return model::LegacyLevel{element->val_on_off(), element->attr_number("w", "legacySpace"),
                            element->attr_number("w", "legacyIndent")};
}

// The level's paragraph and run properties are filled where they are kept: the records are
// large, and a numbering part has many levels.
void read_level_paragraph(const XmlElement& ppr, model::ParagraphFormatting& formatting) {
  const PropertyChildren<kLevelParagraphNames> children(&ppr);
  if (const XmlElement* ind = children["ind"]) {
    formatting.indent_left = ind->attr_number("w", "left");
    // The start and end attributes stand in only when left or right gives no number, so left wins
    // when both are present.
    if (!formatting.indent_left) formatting.indent_left = ind->attr_number("w", "start");
    formatting.indent_right = ind->attr_number("w", "right");
    if (!formatting.indent_right) formatting.indent_right = ind->attr_number("w", "end");
    if (const auto hanging = ind->attr_number("w", "hanging")) {
      // A hanging indent is kept as a negative first-line indent plus a flag, and it wins over
      // firstLine: hanging 360 with firstLine 200 gives -360.
      formatting.indent_first_line = -*hanging;
      formatting.hanging_indent = true;
    } else {
      formatting.indent_first_line = ind->attr_number("w", "firstLine");
    }
  }
  if (const XmlElement* tabs = children["tabs"]) {
    // The list is created before the loop, so a tabs element without usable stops gives an empty
    // list and stays distinct from an absent element.
    formatting.tabs.emplace();
    for (const XmlElement* tab : xml::collect_children_named(*tabs, "w", "tab")) {
      if (auto stop = read_tab_stop(*tab)) formatting.tabs->push_back(std::move(*stop));
    }
  }
}

// An empty attribute stays an empty string; none means that it is absent.
std::optional<std::string> list_level_reader_attr_text(const XmlElement& element, std::string_view local) {
  const auto value = element.attr("w", local);
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::optional<model::ColorValue> level_color(const XmlElement* color) {
  if (color == nullptr) return std::nullopt;
  const auto value = color->attr("w", "val");
  // The order of the tests sets the precedence: "auto" wins over a theme colour, and a theme
  // colour over a plain value, which is then not passed on. An absent value compares unequal to
  // "auto" and falls through.
  if (value == "auto") {
    model::ColorValue automatic;
    automatic.auto_color = true;
    return automatic;
  }
  const auto theme_color = color->attr("w", "themeColor");
  if (theme_color && !theme_color->empty()) {
    return color_value_from_attrs(std::nullopt, theme_color, color->attr("w", "themeTint"),
                                  color->attr("w", "themeShade"));
  }
  if (value && !value->empty()) {
    return color_value_from_attrs(value, std::nullopt, std::nullopt, std::nullopt);
  }
  return std::nullopt;
}

void read_level_run(const XmlElement& rpr, model::TextFormatting& formatting) {
  const PropertyChildren<kLevelRunNames> children(&rpr);
  if (const XmlElement* fonts = children["rFonts"]) {
    // The font family is set whenever rFonts is present, even if none of its four names is.
    model::FontFamily& family = formatting.font_family.emplace();
    family.ascii = list_level_reader_attr_text(*fonts, "ascii");
    family.h_ansi = list_level_reader_attr_text(*fonts, "hAnsi");
    family.east_asia = list_level_reader_attr_text(*fonts, "eastAsia");
    family.cs = list_level_reader_attr_text(*fonts, "cs");
  }
  formatting.font_size = val_number(children["sz"]);
  formatting.color = level_color(children["color"]);
  formatting.bold = on_off(children["b"]);
  formatting.italic = on_off(children["i"]);
  formatting.hidden = on_off(children["vanish"]);
}

}  // namespace

std::optional<std::string> numbering_format_value(const XmlElement* num_fmt) {
  if (num_fmt == nullptr) return std::nullopt;
  const auto value = num_fmt->attr("w", "val");
  if (!value || value->empty()) return std::nullopt;
  // "custom" isn't in the word list, so it must be handled before the lookup; its name comes from
  // the w:format pattern instead.
  if (*value == "custom") return custom_format_name(num_fmt->attr("w", "format"));
  if (!holds_word(kNumberFormats, *value)) return std::nullopt;
  return std::string(*value);
}

std::optional<double> list_level_index(const XmlElement& element) {
  const auto ilvl = element.attr_number("w", "ilvl");
  // Only 0 to 8 pass. A missing or out-of-range index gives none, which makes read_numbering_part
  // drop the level.
  if (!ilvl || *ilvl < 0 || *ilvl > 8) return std::nullopt;
  return ilvl;
}

// Stores ilvl untested, so the caller must have checked it, for instance with list_level_index.
// Pass a fresh record: the text and the paragraph and run properties are written only when their
// element is present, so a reused record would keep old ones.
void read_list_level_into(const XmlElement& element, double ilvl, model::ListLevel& level) {
  const LevelChildren children(&element);
  level.ilvl = ilvl;
  level.start = val_number(children["start"]);
  level.num_fmt = level_format(children);
  if (const XmlElement* text = children["lvlText"]) {
    // A lvlText without w:val gives an empty text, which differs from the unset text of a level
    // that has no lvlText.
    level.lvl_text = std::string(text->attr("w", "val").value_or(""));
  }
  // A word outside the list gives none and isn't mapped to a near one, so "both" leaves the
  // justification unset.
  level.lvl_jc = val_if_one_of(children["lvlJc"], {"left", "center", "right"});
  level.suffix = val_if_one_of(children["suff"], {"tab", "space", "nothing"});
  if (const XmlElement* ppr = children["pPr"]) read_level_paragraph(*ppr, level.p_pr.emplace());
  if (const XmlElement* rpr = children["rPr"]) read_level_run(*rpr, level.r_pr.emplace());
  level.lvl_restart = val_number(children["lvlRestart"]);
  level.is_lgl = on_off(children["isLgl"]);
  level.legacy = legacy_level(children["legacy"]);
}

std::optional<model::ListLevel> read_numbering_part(const XmlElement& element) {
  const auto ilvl = list_level_index(element);
  if (!ilvl) return std::nullopt;
  std::optional<model::ListLevel> read(std::in_place);  // returned as it is, not moved
  read_list_level_into(element, *ilvl, *read);
  return read;
}

}  // namespace qo::reader
