#include "edit/structured/walk/heading_outline.h"

#include <cmath>
#include <string_view>

namespace qo::structured {

namespace {

std::optional<double> level_of(const crdt::Any* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is(crdt::Any::Kind::Number)) return value->as_number();
  if (value->is(crdt::Any::Kind::Integer)) return static_cast<double>(value->as_integer());
  return std::nullopt;
}

// The "outlineLevel" number inside the "pPr" object of `holder`.
std::optional<double> ppr_level(const json::Value* holder) {
  if (holder == nullptr || !holder->is_object()) return std::nullopt;
  const json::Value* ppr = holder->find("pPr");
  if (ppr == nullptr || !ppr->is_object()) return std::nullopt;
  const json::Value* level = ppr->find("outlineLevel");
  if (level == nullptr || !level->is_number()) return std::nullopt;
  return level->as_number().as_f64();
}

// "Heading<d>" or "heading<d>" with d from 1 to 9 gives d - 1.
std::optional<std::uint8_t> builtin_heading_level(std::string_view style_id) {
  if (style_id.size() != 8) return std::nullopt;
  if (!style_id.starts_with("Heading") && !style_id.starts_with("heading")) return std::nullopt;
  const char digit = style_id.back();
  if (digit < '1' || digit > '9') return std::nullopt;
  return static_cast<std::uint8_t>(digit - '1');
}

}  // namespace

ParagraphOutline paragraph_outline_level(const crdt::AnyMap& attributes) {
  return paragraph_outline_level(attributes.find("outlineLevel"), attributes.find("_originalFormatting"),
                                 attributes.find("pStyle"));
}

ParagraphOutline paragraph_outline_level(const crdt::Any* outline_level, const crdt::Any* original_formatting,
                                         const crdt::Any* p_style) {
  ParagraphOutline outline;
  outline.attribute_level = level_of(outline_level);
  if (original_formatting != nullptr)
    if (const crdt::AnyMap* map = original_formatting->if_map()) outline.formatting_record_level = level_of(map->find("outlineLevel"));
  if (p_style != nullptr)
    if (const crdt::AnyText* text = p_style->if_text()) outline.p_style = text->str();
  return outline;
}

std::optional<HeadingInfo> style_outline_level(const ParagraphOutline& outline, const OutlineStyleSheet* sheet) {
  // The paragraph's style when the sheet defines it, else the default paragraph style; looked up
  // once, as every paragraph asks.
  std::optional<double> style_level;
  std::string_view level_style;  // the style the level was read from; it outlives this call
  if (sheet != nullptr) {
    auto style = outline.p_style ? sheet->styles.find(*outline.p_style) : sheet->styles.end();
    if (style == sheet->styles.end() && sheet->default_paragraph_style) {
      style = sheet->styles.find(*sheet->default_paragraph_style);
    }
    if (style != sheet->styles.end()) {
      style_level = ppr_level(&style->second);
      level_style = style->first;
    }
  }
  // Read only where it decides the level or its authority.
  auto default_level = [&] { return sheet != nullptr ? ppr_level(&sheet->document_defaults) : std::nullopt; };

  std::optional<double> level = outline.attribute_level;
  if (!level) level = outline.formatting_record_level;
  if (!level) level = style_level;
  if (!level) level = default_level();
  if (!level) {
    if (!outline.p_style) return std::nullopt;
    const auto builtin = builtin_heading_level(*outline.p_style);
    if (!builtin) return std::nullopt;
    return HeadingInfo{*builtin, {BuiltinStyleIdOutline{*outline.p_style}}};
  }
  const double l = *level;
  if (!(l >= 0 && l <= 8) || std::trunc(l) != l) return std::nullopt;  // NaN fails the first test

  // Built in place: the level is direct unless only the style or the document defaults give it.
  std::optional<HeadingInfo> info(std::in_place);
  info->outline_level = static_cast<std::uint8_t>(l);
  if (outline.formatting_record_level == l) return info;
  if (style_level == l) info->source.kind.emplace<StyleOutline>(std::string(level_style));
  else if (default_level() == l) info->source.kind.emplace<DocumentDefaultOutline>();
  return info;
}

}  // namespace qo::structured
