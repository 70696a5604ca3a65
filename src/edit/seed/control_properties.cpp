/*
 * Copies a fixed set of a content control's properties into a new map and drops the nulls at the
 * end.
 */
#include "edit/seed/control_properties.h"

#include <string_view>

#include "edit/seed/formatting_overlay.h"

namespace qo::seed {

json::Object seed_content_control_properties(const json::Value& properties, const CanonicalTexts& texts) {
  json::Object map;
  for (std::string_view key : {"sdtType", "id", "alias", "tag", "lock", "placeholder", "dateFormat", "checked",
                               "multiLine", "rawPropertiesXml", "rawEndPropertiesXml"})
    if (const json::Value* v = properties.find(key)) map.insert_or_assign(key, *v);
  // Stored as text, so the final null removal does not reach inside these two.
  for (std::string_view key : {"listItems", "dataBinding"})
    if (const json::Value* v = properties.find(key)) map.insert_or_assign(key, json::Value(interned_canonical_text(*v, texts)));
  const json::Value* showing = properties.find("showingPlaceholder");
  // A missing or non-boolean value becomes false, which keeps the key in every result.
  map.insert_or_assign("showingPlaceholder", json::Value(showing != nullptr && showing->is_bool() && showing->as_bool()));
  return json_map_without_nulls(json::Value(std::move(map)));
}

}  // namespace qo::seed
