/*
 * Gives blocks their ids, resolves paragraph styles once per style id, measures stories and
 * searches JSON content recursively. Progress is kept by the caller: the block counters, the
 * counted part of a story record and the seeder's style map all carry over between calls.
 * Generated ids therefore depend on the order in which a story's blocks are passed in.
 */
#include "edit/seed/seeder.h"

#include "common/json/value_ops.h"
#include "common/utf8.h"
#include "common/white_space.h"
#include "edit/seed/json_reading.h"

namespace qo::seed {
namespace {

using json::Value;

std::string numbered_id(std::string_view story_key, std::string_view suffix, std::uint64_t number) {
  std::string id(story_key);
  id += suffix;
  id += std::to_string(number);
  return id;
}

}  // namespace

std::optional<std::string> seed_block_id(const Value& block, std::string_view story_key, BlockCounters& counters) {
  if (type_is(block, "paragraph")) {
    // The counter advances even when the paragraph keeps its own id, so numbers follow the
    // paragraph's place: in story "s", a paragraph with a paraId followed by one without gives the
    // second "s:p1".
    const std::uint64_t number = counters.paragraphs++;
    const Value* para_id = block.find("paraId");
    const Value* repeated = block.find("repeatedParaId");
    if (para_id != nullptr && para_id->is_string() && !para_id->as_string().empty() &&
        (repeated == nullptr || !json::json_truthy(*repeated)))
      return std::string(para_id->as_string());
    return numbered_id(story_key, ":p", number);
  }
  if (type_is(block, "table")) return numbered_id(story_key, ":t", counters.tables++);
  if (type_is(block, "rawXml")) return std::nullopt;
  return numbered_id(story_key, ":sdt", counters.others++);
}

const StyleFormatting* Seeder::paragraph_style(const Value& paragraph) {
  // The cache key holds the style id alone, so a result that also depended on a cell's overlay
  // must not be stored under it.
  if (!style_context.resolve_styles || style_context.paragraph_overlay) return nullptr;
  const Value* style_id = string_member(object_member(&paragraph, "formatting"), "styleId");
  std::string key;
  if (style_id != nullptr) {
    key.reserve(style_id->as_string().size() + 1);
    // The prefix keeps an empty style id, stored as "+", apart from no style id, stored as "".
    key.push_back('+');
    key += style_id->as_string();
  }
  auto known = paragraph_styles.find(key);
  if (known == paragraph_styles.end()) {
    StyleFormatting resolved = resolve_style_formatting(
        style_context, style_id != nullptr ? std::optional(style_id->as_string()) : std::nullopt);
    known = paragraph_styles.emplace(std::move(key), std::move(resolved)).first;
  }
  // Map nodes do not move, so this pointer stays valid while later styles are added.
  return &known->second;
}

// Items already counted are not measured again. Changing or removing one of them without resetting
// both counters leaves the length wrong; appending is fine.
std::uint32_t story_utf16_length(StoryRecord& record) {
  for (std::size_t i = record.counted_items; i < record.items.size(); ++i) {
    // A text item holds its UTF-16 length (text_item measures it); an embed counts 1.
    const StoryItem& item = record.items[i];
    record.length += item.text() != nullptr ? item.length : 1;
  }
  record.counted_items = record.items.size();
  return record.length;
}

std::string raw_xml_element_name(std::string_view xml) {
  const std::size_t open = xml.find('<');
  std::size_t at = open == std::string_view::npos ? 0 : open + 1;
  const std::size_t start = at;
  while (at < xml.size()) {
    std::size_t next = at;
    const std::int32_t c = next_utf8_code_point(xml, next);
    // Reading stops before the delimiter, so "<w:p a='1'>" gives "w:p", while "</w:p>" stops at
    // once and falls back to "rawXml". A negative code point counts as part of the name and is not
    // tested as white space.
    if (c == '/' || c == '>' || (c >= 0 && is_white_space(static_cast<char32_t>(c)))) break;
    at = next;
  }
  if (at == start) return "rawXml";
  return std::string(xml.substr(start, at - start));
}

bool has_run_property_changes(const Value& value) {
  if (value.is_array()) {
    for (const Value& item : value.as_array())
      if (has_run_property_changes(item)) return true;
    return false;
  }
  if (!value.is_object()) return false;
  if (type_is(value, "run")) {
    const Value* changes = value.find("propertyChanges");
    if (changes != nullptr && changes->is_array() && !changes->as_array().empty()) return true;
  }
  // A run without changes of its own is still searched, so a run nested inside it is found.
  for (const auto& [key, item] : value.as_object())
    if (has_run_property_changes(item)) return true;
  return false;
}

bool has_visible_content(const Value& value) {
  if (value.is_array()) {
    for (const Value& item : value.as_array())
      if (has_visible_content(item)) return true;
    return false;
  }
  if (!value.is_object()) return false;
  if (const Value* type = type_member(value); type != nullptr && type->is_string()) {
    const std::string_view t = type->as_string();
    if (t == "text") {
      const Value* text = value.find("text");
      // A text element settles the answer by its own string; its other members are not searched.
      return text != nullptr && text->is_string() && !text->as_string().empty();
    }
    if (t == "shape" || t == "chart" || t == "drawing" || t == "mathEquation" || t == "opaqueDrawing") return true;
  }
  for (const auto& [key, item] : value.as_object())
    if (has_visible_content(item)) return true;
  return false;
}

}  // namespace qo::seed
