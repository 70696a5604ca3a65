#include "edit/seed/run_marks.h"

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

SeedMark mark_of(const Value* source, std::string_view name, std::initializer_list<std::string_view> keys) {
  SeedMark mark{std::string(name), {}};
  for (std::string_view key : keys) mark.attributes.emplace_back(std::string(key), copied(source, key));
  return mark;
}

// The highlight colour: a highlight name, else a clear shading's plain fill colour.
std::optional<std::string> highlight_color(const Value& formatting) {
  if (const Value* name = formatting.find("highlight"); is_text(name) && name->as_string() != "none")
    return std::string(name->as_string());
  const Value* shading = formatting.find("shading");
  if (shading == nullptr || !shading->is_object()) return std::nullopt;
  if (const Value* pattern = shading->find("pattern"); is_text(pattern) && pattern->as_string() != "clear")
    return std::nullopt;
  const Value* fill = shading->find("fill");
  if (fill == nullptr || !fill->is_object()) return std::nullopt;
  const Value* rgb = fill->find("rgb");
  if (!is_text(rgb) || truthy_member(fill, "auto")) return std::nullopt;
  const std::string_view text = rgb->as_string();
  if (!text.empty() && text.front() == '#') return std::string(text);
  return "#" + std::string(text);
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kFlagMarks = {{
    {"allCaps", "allCaps"},
    {"smallCaps", "smallCaps"},
    {"emboss", "emboss"},
    {"imprint", "imprint"},
    {"shadow", "textShadow"},
    {"outline", "textOutline"},
    {"hidden", "hidden"},
    {"rtl", "rtl"},
}};

constexpr std::array<std::string_view, 12> kTrueAttributes = {
    "rtl", "bold", "italic", "emboss", "hidden", "imprint", "allCaps", "subscript", "smallCaps",
    "textShadow", "superscript", "textOutline"};

bool is_true_attribute(std::string_view name) {
  for (std::string_view flag : kTrueAttributes)
    if (name == flag) return true;
  return false;
}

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
  const Value& f = *formatting;
  auto has = [&](std::string_view key) { return f.find(key) != nullptr; };

  if (truthy_member(&f, "bold")) marks.push_back({"bold", {}});
  if (truthy_member(&f, "italic")) marks.push_back({"italic", {}});
  if (const Value* underline = f.find("underline"); underline != nullptr && underline->is_object()) {
    const Value* style = underline->find("style");
    if (!(is_text(style) && style->as_string() == "none")) marks.push_back(mark_of(underline, "underline", {"style", "color"}));
  }
  if (truthy_member(&f, "strike") || truthy_member(&f, "doubleStrike"))
    marks.push_back({"strike", {{"double", Value(truthy_member(&f, "doubleStrike"))}}});
  if (const Value* color = f.find("color"); color != nullptr && color->is_object() && !truthy_member(color, "auto"))
    marks.push_back(mark_of(color, "textColor", {"rgb", "themeColor", "themeTint", "themeShade"}));
  if (auto highlight = highlight_color(f)) marks.push_back({"highlight", {{"color", Value(*highlight)}}});
  if (has("fontSize") || has("fontSizeCs")) {
    marks.push_back({"fontSize", {{"size", copied(&f, "fontSize")}, {"sizeCs", copied(&f, "fontSizeCs")}}});
  }
  if (const Value* fonts = f.find("fontFamily"); fonts != nullptr && fonts->is_object())
    marks.push_back(mark_of(fonts, "fontFamily",
                            {"ascii", "hAnsi", "eastAsia", "cs", "asciiTheme", "hAnsiTheme", "eastAsiaTheme", "csTheme"}));
  if (const Value* align = f.find("vertAlign"); is_text(align)) {
    if (align->as_string() == "superscript") marks.push_back({"superscript", {}});
    if (align->as_string() == "subscript") marks.push_back({"subscript", {}});
  }
  for (const auto& [key, name] : kFlagMarks)
    if (truthy_member(&f, key)) marks.push_back({std::string(name), {}});
  if (const Value* snap = f.find("snapToGrid"); snap != nullptr && snap->is_bool() && !snap->as_bool())
    marks.push_back({"snapToGrid", {}});
  if (has("spacing") || has("position") || has("scale") || has("kerning"))
    marks.push_back(mark_of(&f, "characterSpacing", {"spacing", "position", "scale", "kerning"}));
  if (const Value* emphasis = f.find("emphasisMark"); is_text(emphasis) && emphasis->as_string() != "none")
    marks.push_back({"emphasisMark", {{"type", *emphasis}}});
  if (const Value* effect = f.find("effect"); is_text(effect) && effect->as_string() != "none")
    marks.push_back({"textEffect", {{"effect", *effect}}});
  if (has("modernEffects")) marks.push_back({"modernTextEffects", {{"effects", copied(&f, "modernEffects")}}});
  if (has("styleId")) marks.push_back({"runStyle", {{"styleId", copied(&f, "styleId")}}});
  return marks;
}

json::Object seed_text_attributes(std::span<const SeedMark> marks) {
  json::Object attributes;
  for (const SeedMark& mark : marks) {
    const std::string_view name = mark.name;
    if (is_true_attribute(name)) {
      attributes.insert_or_assign(name, Value(true));
    } else if (name == "snapToGrid") {
      attributes.insert_or_assign(name, Value(false));
    } else if (name == "highlight") {
      const Value* color = mark.find("color");
      attributes.insert_or_assign(name, color != nullptr ? *color : Value());
    } else if (name == "deletion") {
      attributes.insert_or_assign("del", revision_object(mark));
    } else if (name == "insertion") {
      attributes.insert_or_assign("ins", revision_object(mark));
    } else if (name == "comment" || name == "footnoteRef") {
      continue;
    } else {
      json::Object group;
      for (const auto& [key, value] : mark.attributes) group.insert_or_assign(key, value);
      attributes.insert_or_assign(name, strip_json_nulls(Value(std::move(group))));
    }
  }
  return attributes;
}

}  // namespace qo::seed
