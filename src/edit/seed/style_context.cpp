/*
 * Turns a style sheet in JSON form into the context that seeding resolves styles with. Styles are
 * indexed by id first, because the fallback for the default paragraph style looks in that index;
 * the defaults are then picked by scanning the list itself.
 */
#include "edit/seed/style_context.h"

#include <string_view>

namespace qo::seed {
namespace {

bool is_text_equal(const json::Value* value, std::string_view text) {
  return value != nullptr && value->is_string() && value->as_string() == text;
}

// The first style of `type` whose `default` is true.
std::optional<std::string> default_style_of(const json::Value& styles, std::string_view type) {
  if (!styles.is_array()) return std::nullopt;
  for (const json::Value& style : styles.as_array()) {
    const json::Value* id = style.find("styleId");
    const json::Value* is_default = style.find("default");
    // The flag must be a JSON boolean true; a number or a string does not count. A style without a
    // string id is passed over and the search goes on.
    if (is_text_equal(style.find("type"), type) && id != nullptr && id->is_string() && is_default != nullptr &&
        is_default->is_bool() && is_default->as_bool())
      return std::string(id->as_string());
  }
  return std::nullopt;
}

}  // namespace

SeedStyleContext style_context_from_sheet(const json::Value& style_sheet) {
  SeedStyleContext context;
  context.resolve_styles = true;
  if (const json::Value* defaults = style_sheet.find("docDefaults")) context.document_defaults = *defaults;
  const json::Value* styles = style_sheet.find("styles");
  if (styles == nullptr) return context;
  if (styles->is_array()) {
    for (const json::Value& style : styles->as_array()) {
      const json::Value* id = style.find("styleId");
      // When two styles share an id the later one replaces the earlier, whereas default_style_of
      // takes the first match.
      if (id != nullptr && id->is_string()) context.styles.insert_or_assign(std::string(id->as_string()), style);
    }
  }
  context.default_paragraph_style = default_style_of(*styles, "paragraph");
  // Only the id is checked here, not the style's type. Tables and characters have no such
  // fallback, so their defaults may stay empty.
  if (!context.default_paragraph_style && context.styles.contains("Normal"))
    context.default_paragraph_style = "Normal";
  context.default_table_style = default_style_of(*styles, "table");
  context.default_character_style = default_style_of(*styles, "character");
  return context;
}

}  // namespace qo::seed
