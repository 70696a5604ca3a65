/*
 * Reads a w:pPr element into a ParagraphFormatting record, and single borders and tab stops on
 * their own. The children arrive filed by name; a w:pPr with no listed child but w:pStyle, w:jc
 * and w:numPr takes a short path, and other shapes are read property by property. Both paths build
 * the record inside the caller's holder and empty it again when nothing worth keeping was found.
 * The helpers write into that fresh record, so a step that is skipped leaves its fields unset.
 */
#include "package/reader/properties/paragraph_properties_reader.h"

#include <array>
#include <utility>
#include <vector>

#include "package/reader/properties/color_attrs.h"
#include "package/reader/properties/on_off_rules.h"
#include "package/reader/properties/property_lookup.h"
#include "package/reader/properties/run_properties_reader.h"
#include "package/reader/properties/unset_records.h"
#include "xml/xml_names.h"

namespace qo::reader {
namespace {

using xml::XmlElement;

// Read in one pass each: style sheets hold many of these elements, each asked for all of them.
constexpr std::array<std::string_view, 9> kBorderAttributes{
    "val", "color", "themeColor", "themeTint", "themeShade", "sz", "space", "shadow", "frame"};
// The order must match the enum in read_spacing, which indexes the values found. The static_assert
// there compares only the counts, so two swapped names would compile and fill each other's fields.
constexpr std::array<std::string_view, 8> kSpacingAttributes{
    "before", "after", "beforeLines", "afterLines", "line", "lineRule", "beforeAutospacing",
    "afterAutospacing"};
constexpr std::array<std::string_view, 8> kIndentAttributes{
    "left", "right", "firstLine", "hanging", "leftChars", "rightChars", "firstLineChars",
    "hangingChars"};

void read_spacing(const XmlElement* spacing, model::ParagraphFormatting& f) {
  if (!spacing) return;
  enum : std::size_t {
    kBefore, kAfter, kBeforeLines, kAfterLines, kLine, kRule, kBeforeAuto, kAfterAuto
  };
  static_assert(kAfterAuto + 1 == kSpacingAttributes.size());
  const auto found = w_attrs<kSpacingAttributes>(*spacing);
  f.space_before = as_number(found[kBefore]);
  f.space_after = as_number(found[kAfter]);
  f.space_before_lines = as_number(found[kBeforeLines]);
  f.space_after_lines = as_number(found[kAfterLines]);
  f.line_spacing = as_number(found[kLine]);
  // keep_as_text writes only when there is a value and expects an unset field, which holds because
  // the callers pass a record they have just emplaced.
  keep_as_text(f.line_spacing_rule, nonempty(found[kRule]));
  // Autospacing can be stored as false: "0" gives false, while a missing or empty attribute stays
  // unset.
  f.before_autospacing = strict_true_flag(found[kBeforeAuto]);
  f.after_autospacing = strict_true_flag(found[kAfterAuto]);
}

void read_indents(const XmlElement* ind, model::ParagraphFormatting& f) {
  if (!ind) return;
  enum : std::size_t {
    kLeft, kRight, kFirst, kHanging, kLeftChars, kRightChars, kFirstChars, kHangingChars
  };
  static_assert(kHangingChars + 1 == kIndentAttributes.size());
  const auto found = w_attrs<kIndentAttributes>(*ind);
  f.indent_left = as_number(found[kLeft]);
  f.indent_right = as_number(found[kRight]);
  // Stored first so that a hanging indent can replace it: firstLine 200 with hanging 360 ends as
  // -360 and hanging_indent true. A hanging value that gives no number leaves the 200 in place.
  f.indent_first_line = as_number(found[kFirst]);
  // The sign is flipped, not subtracted from zero, so a hanging 0 gives negative zero.
  if (const auto hanging = as_number(found[kHanging])) {
    f.indent_first_line = -*hanging;
    f.hanging_indent = true;
  }
  f.indent_left_chars = as_number(found[kLeftChars]);
  f.indent_right_chars = as_number(found[kRightChars]);
  f.indent_first_line_chars = as_number(found[kFirstChars]);
  // Decided apart from the pair above, so an element may hang in one unit and indent its first
  // line in the other.
  if (const auto hanging = as_number(found[kHangingChars])) {
    f.indent_first_line_chars = -*hanging;
    f.hanging_indent_chars = true;
  }
}

constexpr ChildNames kParagraphBorderNames{"top", "bottom", "left", "right", "between", "bar"};

std::optional<model::Borders> read_paragraph_borders(const XmlElement* element) {
  if (!element) return std::nullopt;
  const PropertyChildren<kParagraphBorderNames> pbdr(element);
  // A side element always gives a border, so the sides are unset exactly when none is present.
  if (!pbdr.any()) return std::nullopt;
  std::optional<model::Borders> result(std::in_place);
  model::Borders& borders = *result;
  // A side without an element is reset by the call, so a w:pBdr holding just w:top gives a record
  // with `top` set and the other five unset.
  read_border_spec(pbdr["top"], borders.top);
  read_border_spec(pbdr["bottom"], borders.bottom);
  read_border_spec(pbdr["left"], borders.left);
  read_border_spec(pbdr["right"], borders.right);
  read_border_spec(pbdr["between"], borders.between);
  read_border_spec(pbdr["bar"], borders.bar);
  return result;
}

std::optional<std::vector<model::TabStop>> read_tabs(const XmlElement* tabs) {
  if (!tabs) return std::nullopt;
  std::vector<model::TabStop> stops;
  for (const xml::XmlNode& child : tabs->children) {
    const XmlElement* element = child.as_element();
    if (!element || !xml::qname_matches(element->name, "w", "tab")) continue;
    // A stop without a usable position or a w:val is dropped, and the rest keep their document
    // order.
    if (auto stop = read_paragraph_tab_stop(*element)) stops.push_back(std::move(*stop));
  }
  // The list is unset rather than empty, yet the w:tabs element itself still makes
  // read_paragraph_properties_into keep the record.
  if (stops.empty()) return std::nullopt;
  return stops;
}

std::optional<model::NumberingProperties> read_numbering(const XmlElement* numpr) {
  const XmlElement* num_id = first_child(numpr, "numId");
  const XmlElement* ilvl = first_child(numpr, "ilvl");
  // Either child is enough: a w:numId of 3 without w:ilvl gives {3, unset}. A child whose w:val is
  // missing also counts, and gives a set result with that member unset.
  if (!num_id && !ilvl) return std::nullopt;
  return model::NumberingProperties{w_attr_number(num_id, "val"), w_attr_number(ilvl, "val")};
}

// A toggle can come out false as well as unset, so a property switched off explicitly stays
// distinct from one not mentioned.
void read_toggles(const ParagraphPropertyChildren& ppr, model::ParagraphFormatting& f) {
  f.bidi = on_off_toggle(ppr["bidi"]);
  f.keep_next = on_off_toggle(ppr["keepNext"]);
  f.keep_lines = on_off_toggle(ppr["keepLines"]);
  f.widow_control = on_off_toggle(ppr["widowControl"]);
  f.page_break_before = on_off_toggle(ppr["pageBreakBefore"]);
  f.contextual_spacing = on_off_toggle(ppr["contextualSpacing"]);
  f.suppress_line_numbers = on_off_toggle(ppr["suppressLineNumbers"]);
  f.suppress_auto_hyphens = on_off_toggle(ppr["suppressAutoHyphens"]);
  f.snap_to_grid = on_off_toggle(ppr["snapToGrid"]);
  f.auto_space_de = on_off_toggle(ppr["autoSpaceDE"]);
  f.auto_space_dn = on_off_toggle(ppr["autoSpaceDN"]);
}

// The children the toggles are read from: without any of them, every toggle stays unset.
constexpr std::uint64_t kToggleParagraphChildren = ParagraphPropertyChildren::set_of(
    {"bidi", "keepNext", "keepLines", "widowControl", "pageBreakBefore", "contextualSpacing",
     "suppressLineNumbers", "suppressAutoHyphens", "snapToGrid", "autoSpaceDE", "autoSpaceDN"});

// The children of the w:pPr most paragraphs have, which leave every other member unset.
constexpr std::uint64_t kCommonParagraphChildren =
    ParagraphPropertyChildren::set_of({"pStyle", "jc", "numPr"});

// read_paragraph_properties for a w:pPr of only those children, read into `holder` (an
// optional or a box) where the record stays.
template <class Holder>
void read_common_paragraph_properties(const ParagraphPropertyChildren& ppr, Holder& holder) {
  model::ParagraphFormatting& f = holder.emplace();
  f.alignment = w_attr_nonempty(ppr["jc"], "val");
  f.num_pr = read_numbering(ppr["numPr"]);
  f.style_id = w_attr_nonempty(ppr["pStyle"], "val");
  // These three fields are all this path can set, so testing them replaces the comparison with a
  // whole unset record. A lone w:jc with an empty w:val ends here with the holder emptied.
  if (!f.alignment && !f.num_pr && !f.style_id) holder.reset();
}

}  // namespace

bool has_common_paragraph_shape(const ParagraphPropertyChildren& ppr) {
  // True also for a w:pPr without any listed child. w:framePr and w:sectPr are listed, so either
  // one makes this false although this reader takes no value from them.
  return ppr.only(kCommonParagraphChildren);
}

std::optional<model::ParagraphFormatting> read_paragraph_properties(const XmlElement* ppr,
                                                                    const model::Theme* theme) {
  if (!ppr) return std::nullopt;
  return read_paragraph_properties(ParagraphPropertyChildren(ppr), theme, MarkRunProperties::Read);
}

namespace {

// Into `result`, an optional or a box.
template <class Holder>
void read_paragraph_properties_into(const ParagraphPropertyChildren& ppr, const model::Theme* theme,
                                    MarkRunProperties mark, Holder& result) {
  // This shape excludes w:rPr, so the short path needs neither `theme` nor `mark`.
  if (has_common_paragraph_shape(ppr)) {
    read_common_paragraph_properties(ppr, result);
    return;
  }
  model::ParagraphFormatting& f = result.emplace();
  f.alignment = w_attr_nonempty(ppr["jc"], "val");
  // One mask test saves eleven lookups, and the toggles are still unset in the record just
  // emplaced.
  if (ppr.any_of(kToggleParagraphChildren)) read_toggles(ppr, f);
  read_spacing(ppr["spacing"], f);
  read_indents(ppr["ind"], f);
  f.borders = read_paragraph_borders(ppr["pBdr"]);
  const XmlElement* shd = ppr["shd"];
  read_shading(shd, f.shading);
  const XmlElement* tabs = ppr["tabs"];
  f.tabs = read_tabs(tabs);
  f.num_pr = read_numbering(ppr["numPr"]);
  f.outline_level = w_attr_number(ppr["outlineLvl"], "val");
  f.style_id = w_attr_nonempty(ppr["pStyle"], "val");
  const XmlElement* rpr = ppr["rPr"];
  // With Skip, run_properties stays unset, but `rpr` still counts below, so the caller gets a
  // record to put the mark's properties in.
  if (mark == MarkRunProperties::Read) f.run_properties = read_run_properties(rpr, theme);
  // The presence of w:shd, w:tabs or w:rPr keeps even a record with nothing set. Testing the
  // pointers first also avoids the comparison of the large record whenever one of them is there.
  if (!shd && !tabs && !rpr && f == kUnsetParagraphFormatting) result.reset();
}

}  // namespace

std::optional<model::ParagraphFormatting> read_paragraph_properties(
    const ParagraphPropertyChildren& ppr, const model::Theme* theme, MarkRunProperties mark) {
  // Built inside the result, which is returned by name, so the large record is never moved.
  std::optional<model::ParagraphFormatting> result;
  read_paragraph_properties_into(ppr, theme, mark, result);
  return result;
}

namespace {

// A missing w:pPr empties the holder; a present one is read into it, where the record stays.
template <class Holder>
void read_paragraph_properties_of(const XmlElement* ppr, const model::Theme* theme, Holder& holder) {
  if (!ppr) {
    // The box may hold a record from an earlier read, which must not survive as this paragraph's
    // formatting.
    holder.reset();
    return;
  }
  read_paragraph_properties_into(ParagraphPropertyChildren(ppr), theme, MarkRunProperties::Read,
                                 holder);
}

}  // namespace

void read_paragraph_properties(const XmlElement* ppr, const model::Theme* theme,
                               model::SharedOptional<model::ParagraphFormatting>& box) {
  read_paragraph_properties_of(ppr, theme, box);
}

// Only for children that pass has_common_paragraph_shape, which is not checked here: any other
// listed child would be ignored without notice.
void read_common_paragraph_properties(const ParagraphPropertyChildren& ppr,
                                      model::OwnedOptional<model::ParagraphFormatting>& box) {
  // The template argument must be spelled out. A plain call would prefer this non-template
  // overload and recurse without end.
  read_common_paragraph_properties<model::OwnedOptional<model::ParagraphFormatting>>(ppr, box);
}

namespace {

// Reads the border into `slot`, an optional or a box.
template <class Holder>
void read_border_into(const XmlElement* border, Holder& slot) {
  if (!border) {
    // Clears whatever the slot held, so a missing element never leaves an earlier border behind.
    slot.reset();
    return;
  }
  enum : std::size_t {
    kVal, kColor, kThemeColor, kThemeTint, kThemeShade, kSz, kSpace, kShadow, kFrame
  };
  // Guards the count only; the enum must also keep the order of kBorderAttributes.
  static_assert(kFrame + 1 == kBorderAttributes.size());
  const auto found = w_attrs<kBorderAttributes>(*border);
  model::BorderSpec& border_spec = slot.emplace();
  // The fallback covers a missing w:val only; an empty one is stored as empty text.
  border_spec.style = found[kVal].value_or("none");
  const auto color = nonempty(found[kColor]);
  const auto theme_color = nonempty(found[kThemeColor]);
  const auto theme_tint = nonempty(found[kThemeTint]);
  const auto theme_shade = nonempty(found[kThemeShade]);
  // The color record exists only when one of its four attributes has text, so a border whose sole
  // color attribute is empty leaves `color` unset.
  if (color || theme_color || theme_tint || theme_shade) {
    fill_color_value(border_spec.color.emplace(), color, theme_color, theme_tint, theme_shade);
  }
  border_spec.size = as_number(found[kSz]);
  border_spec.space = as_number(found[kSpace]);
  // "0" gives unset here, not false, unlike the autospacing flags.
  border_spec.shadow = true_or_unset(found[kShadow]);
  border_spec.frame = true_or_unset(found[kFrame]);
}

}  // namespace

std::optional<model::BorderSpec> read_border_spec(const XmlElement* border) {
  std::optional<model::BorderSpec> result;
  read_border_into(border, result);
  return result;
}

void read_border_spec(const XmlElement* border, model::OwnedOptional<model::BorderSpec>& slot) {
  read_border_into(border, slot);
}

std::optional<model::TabStop> read_paragraph_tab_stop(const XmlElement& tab) {
  const auto position = w_attr_number(&tab, "pos");
  // Read with w_attr, not w_attr_nonempty, so an empty w:val still makes a stop, whereas an empty
  // leader below counts as absent.
  auto alignment = w_attr(&tab, "val");
  if (!position || !alignment) return std::nullopt;
  model::TabStop stop;
  stop.position = *position;
  stop.alignment = std::move(*alignment);
  stop.leader = w_attr_nonempty(&tab, "leader");
  return stop;
}

}  // namespace qo::reader
