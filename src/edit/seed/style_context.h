#pragma once
// The style data of one seeding run: default style ids, document defaults, the styles by id and
// the switch that turns style resolution on.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "common/json/value.h"

namespace qo::seed {

using StyleMap = std::map<std::string, json::Value, std::less<>>;

struct SeedStyleContext {
  std::optional<std::string> default_paragraph_style;
  std::optional<std::string> default_table_style;
  std::optional<std::string> default_character_style;
  std::optional<json::Value> document_defaults;  // the style sheet's `docDefaults`
  // Paragraph formatting laid between the document defaults and the style; set only while the
  // table walk seeds a cell.
  std::optional<json::Value> paragraph_overlay;
  StyleMap styles;
  bool resolve_styles = false;
};

// The context of a document's style sheet (its JSON form: `docDefaults` and the `styles` list),
// with style resolution on. The default paragraph style is the paragraph style marked default,
// else "Normal" when the sheet has it; the table and character defaults are the styles of those
// types marked default.
SeedStyleContext style_context_from_sheet(const json::Value& style_sheet);

}  // namespace qo::seed
