#include "edit/export_walk/walk_values.h"

#include <algorithm>
#include <cmath>


namespace qo::structured {

bool attribute_is_on(const crdt::Any* value) {
  if (value == nullptr) return false;
  switch (value->kind()) {
    case crdt::Any::Kind::Null:
    case crdt::Any::Kind::Undefined: return false;
    case crdt::Any::Kind::Boolean: return value->as_boolean();
    case crdt::Any::Kind::Number: return value->as_number() != 0.0 || std::isnan(value->as_number());
    case crdt::Any::Kind::Integer: return value->as_integer() != 0;
    case crdt::Any::Kind::Map: {
      const auto* enabled = value->as_map().find("enabled");
      return enabled != nullptr && enabled->is(crdt::Any::Kind::Boolean) ? enabled->as_boolean() : true;
    }
    default: return true;
  }
}

std::optional<std::string> table_story_key(const std::unordered_map<std::string, crdt::Any>& table) {
  auto rows = table.find("rows");
  if (rows == table.end() || rows->second.if_array() == nullptr) return std::nullopt;
  for (const auto& row : *rows->second.if_array()) {
    const auto* row_map = row.if_map();
    const auto* cells = row_map != nullptr ? row_map->find("cells") : nullptr;
    if (cells == nullptr || cells->if_array() == nullptr) continue;
    for (const auto& cell : *cells->if_array()) {
      const auto* cell_map = cell.if_map();
      const auto* story = cell_map != nullptr ? cell_map->find("story") : nullptr;
      const auto* text = story != nullptr ? story->if_text() : nullptr;
      if (text == nullptr) continue;
      const auto cut = text->rfind(":r");
      if (cut != std::string::npos) return text->substr(0, cut);
    }
  }
  return std::nullopt;
}

bool marks_equal(std::span<const FormattingMark> a, std::span<const FormattingMark> b) {
  return std::ranges::equal(a, b);
}

}  // namespace qo::structured
