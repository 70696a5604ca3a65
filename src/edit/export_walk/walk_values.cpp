#include "edit/export_walk/walk_values.h"

#include <algorithm>
#include <cmath>

#include "common/json/number_text.h"

namespace qo::structured {

std::optional<std::string> any_as_text(const crdt::Any* value) {
  if (value == nullptr) return std::nullopt;
  switch (value->kind()) {
    case crdt::Any::Kind::Number: return json::plain_decimal_text(value->as_number());
    case crdt::Any::Kind::Integer: return std::to_string(value->as_integer());
    case crdt::Any::Kind::Text: return value->as_text();
    default: return std::nullopt;
  }
}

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

bool is_present(const crdt::Any* value) {
  return value != nullptr && !value->is_null() && !value->is(crdt::Any::Kind::Undefined);
}

std::unordered_map<std::string, crdt::Any> snapshot_map_values(const crdt::Txn& txn, const crdt::MapRef& map) {
  std::unordered_map<std::string, crdt::Any> values;
  for (auto& [name, entry] : map.entries(txn)) {
    if (auto* plain = std::get_if<crdt::Any>(&entry)) values.emplace(name, std::move(*plain));
  }
  return values;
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
