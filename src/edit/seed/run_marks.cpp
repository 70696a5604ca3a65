/*
 * Turns a run's formatting object into an ordered list of marks, and a list of marks into the
 * attribute map stored on text. The formatting is read once into an array of pointers indexed by
 * RunKey, and each mark is decided from that array, so the formatting must outlive the reading.
 * The second step goes by mark name alone: plain flags become true, a few names have a shape of
 * their own, and the rest become an object of their attributes. A new kind of mark therefore takes
 * the object form unless the second step is taught otherwise.
 */
#include "edit/seed/run_marks.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/json/value_ops.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/json_reading.h"

namespace qo::seed {
namespace {

using json::Value;

bool is_text(const Value* value) { return value != nullptr && value->is_string(); }

// The member's value, or null when missing.
Value copied(const Value* object, std::string_view key) { return copy_or_null(member(object, key)); }

// A key the source lacks still gets an attribute, with a null value, so marks of one name carry
// the same keys in the same order. The nulls go when seed_text_attributes builds the stored
// object.
SeedMark mark_of(const Value* source, std::string_view name, std::initializer_list<std::string_view> keys) {
  SeedMark mark{std::string(name), {}};
  for (std::string_view key : keys) mark.attributes.emplace_back(std::string(key), copied(source, key));
  return mark;
}

// The formatting keys the marks read, sorted by their unsigned bytes so that one pass over the
// formatting's members finds them all.
enum RunKey : std::size_t {
  // Each value is the index of its name in kRunKeys, so a new key goes into both at the same
  // sorted place. kRunKeyCount stays last, as it sizes the arrays.
  kAllCaps, kBold, kColor, kDoubleStrike, kEffect, kEmboss, kEmphasisMark, kFontFamily, kFontSize, kFontSizeCs,
  kHidden, kHighlight, kImprint, kItalic, kKerning, kModernEffects, kOutline, kPosition, kRtl, kScale, kShading,
  kShadow, kSmallCaps, kSnapToGrid, kSpacing, kStrike, kStyleId, kUnderline, kVertAlign, kRunKeyCount
};
constexpr std::array<std::string_view, kRunKeyCount> kRunKeys = {
    "allCaps", "bold",    "color",    "doubleStrike", "effect",        "emboss",  "emphasisMark", "fontFamily",
    "fontSize", "fontSizeCs", "hidden", "highlight",  "imprint",       "italic",  "kerning",      "modernEffects",
    "outline", "position", "rtl",     "scale",        "shading",       "shadow",  "smallCaps",    "snapToGrid",
    "spacing", "strike",  "styleId",  "underline",    "vertAlign"};
// Checks the order of the names only; that each name stands at its RunKey's index has to be kept
// by hand.
static_assert(std::is_sorted(kRunKeys.begin(), kRunKeys.end()));
using RunValues = std::array<const Value*, kRunKeyCount>;

// The highlight colour: a highlight name, else a clear shading's plain fill colour.
std::optional<std::string> highlight_color(const RunValues& f) {
  // The name "none" does not end the search: with a clear shading filled "FFFF00" beside it, the
  // result is "#FFFF00".
  if (const Value* name = f[kHighlight]; is_text(name) && name->as_string() != "none")
    return std::string(name->as_string());
  const Value* shading = f[kShading];
  if (shading == nullptr || !shading->is_object()) return std::nullopt;
  // A missing pattern counts as clear; only another named pattern rules the fill out.
  if (const Value* pattern = shading->find("pattern"); is_text(pattern) && pattern->as_string() != "clear")
    return std::nullopt;
  const Value* fill = shading->find("fill");
  if (fill == nullptr || !fill->is_object()) return std::nullopt;
  const Value* rgb = fill->find("rgb");
  if (!is_text(rgb) || truthy_member(fill, "auto")) return std::nullopt;
  const std::string_view text = rgb->as_string();
  // The fill may come with or without its "#": both "FFFF00" and "#FFFF00" give "#FFFF00".
  if (!text.empty() && text.front() == '#') return std::string(text);
  return "#" + std::string(text);
}

// Pairs a formatting key with its mark name, which differs for shadow and outline. The marks come
// out in this order.
constexpr std::array<std::pair<RunKey, std::string_view>, 8> kFlagMarks = {{
    {kAllCaps, "allCaps"},
    {kSmallCaps, "smallCaps"},
    {kEmboss, "emboss"},
    {kImprint, "imprint"},
    {kShadow, "textShadow"},
    {kOutline, "textOutline"},
    {kHidden, "hidden"},
    {kRtl, "rtl"},
}};

// Marks whose presence says everything. "strike" is not among them, as it also carries whether it
// is double.
constexpr std::array<std::string_view, 12> kTrueAttributes = {
    "rtl", "bold", "italic", "emboss", "hidden", "imprint", "allCaps", "subscript", "smallCaps",
    "textShadow", "superscript", "textOutline"};

bool is_true_attribute(std::string_view name) {
  for (std::string_view flag : kTrueAttributes)
    if (name == flag) return true;
  return false;
}

// The mark's "revisionId" is stored as "id". A missing attribute goes in as null and is then
// stripped, so a revision without a date has no "date" member.
Value revision_object(const SeedMark& mark) {
  json::Object revision;
  auto copy_first = [&](std::string_view attribute, std::string_view key) {
    const Value* v = mark.find(attribute);
    revision.insert_or_assign(key, v != nullptr ? *v : Value());
  };
  copy_first("revisionId", "id");
  copy_first("author", "author");
  copy_first("date", "date");
  return strip_json_nulls(Value(std::move(revision)));
}

}  // namespace

std::vector<SeedMark> seed_run_formatting(const Value* formatting) {
  std::vector<SeedMark> marks;
  if (formatting == nullptr || !formatting->is_object()) return marks;
  const RunValues f = sorted_members(formatting, kRunKeys);
  // Presence alone is enough here, so a spacing of 0 still gives a mark, whereas truthy drops a
  // flag that is set to false.
  auto has = [&](RunKey key) { return f[key] != nullptr; };
  auto truthy = [&](RunKey key) { return f[key] != nullptr && json::json_truthy(*f[key]); };

  if (truthy(kBold)) marks.push_back({"bold", {}});
  if (truthy(kItalic)) marks.push_back({"italic", {}});
  if (const Value* underline = f[kUnderline]; underline != nullptr && underline->is_object()) {
    const Value* style = underline->find("style");
    // Only an explicit style of "none" suppresses the mark; an underline object without a style
    // still gives one.
    if (!(is_text(style) && style->as_string() == "none")) marks.push_back(mark_of(underline, "underline", {"style", "color"}));
  }
  // Both kinds of strike share one mark: strike alone gives double false, and doubleStrike gives
  // double true with or without strike.
  if (truthy(kStrike) || truthy(kDoubleStrike)) marks.push_back({"strike", {{"double", Value(truthy(kDoubleStrike))}}});
  // An automatic colour gives no mark, even when the object also holds an rgb value.
  if (const Value* color = f[kColor]; color != nullptr && color->is_object() && !truthy_member(color, "auto"))
    marks.push_back(mark_of(color, "textColor", {"rgb", "themeColor", "themeTint", "themeShade"}));
  if (auto highlight = highlight_color(f)) marks.push_back({"highlight", {{"color", Value(*highlight)}}});
  if (has(kFontSize) || has(kFontSizeCs))
    marks.push_back({"fontSize", {{"size", copy_or_null(f[kFontSize])}, {"sizeCs", copy_or_null(f[kFontSizeCs])}}});
  if (const Value* fonts = f[kFontFamily]; fonts != nullptr && fonts->is_object())
    marks.push_back(mark_of(fonts, "fontFamily",
                            {"ascii", "hAnsi", "eastAsia", "cs", "asciiTheme", "hAnsiTheme", "eastAsiaTheme", "csTheme"}));
  if (const Value* align = f[kVertAlign]; is_text(align)) {
    if (align->as_string() == "superscript") marks.push_back({"superscript", {}});
    if (align->as_string() == "subscript") marks.push_back({"subscript", {}});
  }
  for (const auto& [key, name] : kFlagMarks)
    if (truthy(key)) marks.push_back({std::string(name), {}});
  // The mark stands for the grid being switched off, so it needs an explicit false; a missing or
  // true value gives none.
  if (const Value* snap = f[kSnapToGrid]; snap != nullptr && snap->is_bool() && !snap->as_bool())
    marks.push_back({"snapToGrid", {}});
  // One member is enough for the mark, and the others are null in it. With only a spacing of 20,
  // the stored attribute is {"spacing": 20}.
  if (has(kSpacing) || has(kPosition) || has(kScale) || has(kKerning))
    marks.push_back({"characterSpacing",
                     {{"spacing", copy_or_null(f[kSpacing])},
                      {"position", copy_or_null(f[kPosition])},
                      {"scale", copy_or_null(f[kScale])},
                      {"kerning", copy_or_null(f[kKerning])}}});
  if (const Value* emphasis = f[kEmphasisMark]; is_text(emphasis) && emphasis->as_string() != "none")
    marks.push_back({"emphasisMark", {{"type", *emphasis}}});
  if (const Value* effect = f[kEffect]; is_text(effect) && effect->as_string() != "none")
    marks.push_back({"textEffect", {{"effect", *effect}}});
  if (has(kModernEffects)) marks.push_back({"modernTextEffects", {{"effects", copy_or_null(f[kModernEffects])}}});
  if (has(kStyleId)) marks.push_back({"runStyle", {{"styleId", copy_or_null(f[kStyleId])}}});
  return marks;
}

// Marks are taken in order and assigned by key, so a repeated name keeps its last value. Insertion
// and deletion have separate keys, so one text can carry both.
json::Object seed_text_attributes(std::span<const SeedMark> marks) {
  json::Object attributes;
  attributes.reserve(marks.size());  // at most one member per mark
  for (const SeedMark& mark : marks) {
    const std::string_view name = mark.name;
    if (is_true_attribute(name)) {
      attributes.insert_or_assign(name, Value(true));
    } else if (name == "snapToGrid") {
      // This mark means "off", so its attribute is false where the other flags store true.
      attributes.insert_or_assign(name, Value(false));
    } else if (name == "highlight") {
      // Stored as the bare colour value, not as an object holding it.
      const Value* color = mark.find("color");
      attributes.insert_or_assign(name, color != nullptr ? *color : Value());
    } else if (name == "deletion") {
      attributes.insert_or_assign("del", revision_object(mark));
    } else if (name == "insertion") {
      attributes.insert_or_assign("ins", revision_object(mark));
    } else if (name == "comment" || name == "footnoteRef") {
      // These two leave no trace in the text attributes, so a caller that needs them must read the
      // marks themselves.
      continue;
    } else {
      json::Object group;
      group.reserve(mark.attributes.size());
      // Only nulls are stripped afterwards: a plain strike stays {"double": false}, while a font
      // size without sizeCs keeps just "size".
      for (const auto& [key, value] : mark.attributes) group.insert_or_assign(key, value);
      attributes.insert_or_assign(name, strip_json_nulls(Value(std::move(group))));
    }
  }
  return attributes;
}

}  // namespace qo::seed
