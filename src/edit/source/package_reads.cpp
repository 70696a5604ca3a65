/*
 * Turns the JSON form of a parsed document into lookups: relationship targets, an index of header,
 * footer and note stories, a style sheet with its defaults, a compatibility number, and interned
 * texts of typed objects. Relationship targets have to be read before the story index, because a
 * header or footer entry takes its part name from them. Entries of an unexpected shape are skipped
 * without an error, and missing input gives an empty result or a default.
 */
#include "edit/source/package_reads.h"

#include <array>
#include <cmath>
#include <vector>

#include "common/json/value_ops.h"
#include "model/json/document/relationship_json.h"
#include "package/reader/parts/part_paths.h"

namespace qo::source {

namespace {

bool is_text(const json::Value* value, std::string_view text) {
  return value != nullptr && value->is_string() && value->as_string() == text;
}

// "default" counts when it is true, a non-zero number, a non-empty text, an array or an object.
bool marks_default(const json::Value* value) {
  if (value == nullptr) return false;
  switch (value->kind()) {
    case json::Kind::Null: return false;
    case json::Kind::Bool: return value->as_bool();
    case json::Kind::Number: return value->as_number().as_f64() != 0;
    case json::Kind::String: return !value->as_string().empty();
    case json::Kind::Array:
    case json::Kind::Object: return true;
  }
  return false;
}

// Gives a null pointer alike for a missing holder, a holder that is not an object, an absent key
// and a JSON null, so lookups can be nested and callers test one condition.
const json::Value* member(const json::Value* holder, std::string_view key) {
  if (holder == nullptr || !holder->is_object()) return nullptr;
  const json::Value* found = holder->find(key);
  return found != nullptr && !found->is_null() ? found : nullptr;
}

// Each entry is an array whose first element is the relationship id; nothing after it is read.
// Headers and footers share the "hf:" prefix, so an id already indexed as a header is passed over
// when it comes again as a footer.
void add_header_footer_entries(const json::Value* entries, StoryKind kind, const RelationshipTargets& targets,
                               StoryIndex& index) {
  if (entries == nullptr || !entries->is_array()) return;
  for (const json::Value& element : entries->as_array()) {
    if (!element.is_array() || element.as_array().size() == 0 || !element.as_array()[0].is_string()) continue;
    const std::string_view id = element.as_array()[0].as_string();
    std::string key = "hf:" + std::string(id);
    if (index.story_positions.contains(key)) continue;
    // Stays empty when the id has no target or an external one; the entry is still added, so the
    // key keeps a position in the index.
    std::optional<std::string> part;
    if (auto target = targets.find(std::string(id)); target != targets.end() && !target->second.external)
      part = target->second.target;
    // The position is the entry count before the append, and the key is copied here before the
    // next line moves it, so these two lines cannot change places.
    index.story_positions.emplace(key, index.story_entries.size());
    index.story_entries.push_back(StoryEntry{std::move(key), std::move(part), std::nullopt, kind});
  }
}

// Unlike headers, repeated notes are kept: ids "1", "1", "2" read into an empty index under "fn"
// give three entries, with "fn:1" at position 0 and "fn:2" at 2. Notes without an id, or whose id
// is neither text nor number, get no entry.
void add_note_entries(const json::Value* notes, std::string_view prefix, std::string_view part, StoryKind kind,
                      StoryIndex& index) {
  if (notes == nullptr || !notes->is_array()) return;
  for (const json::Value& note : notes->as_array()) {
    if (!note.is_object()) continue;
    const json::Value* id = note.find("id");
    if (id == nullptr) continue;
    std::optional<std::string> text = note_id_text(*id);
    if (!text) continue;
    std::string key = std::string(prefix) + ":" + *text;
    // A repeated id keeps its first position, but every note gets its entry.
    index.story_positions.emplace(key, index.story_entries.size());
    index.story_entries.push_back(StoryEntry{std::move(key), std::string(part), std::move(text), kind});
  }
}

}  // namespace

RelationshipTargets read_relationship_targets(const json::Value* entries, std::string_view main_part) {
  RelationshipTargets targets;
  if (entries == nullptr || !entries->is_array()) return targets;
  for (const json::Value& element : entries->as_array()) {
    if (!element.is_array() || element.as_array().size() < 2 || !element.as_array()[0].is_string()) continue;
    auto relationship = model::relationship_from_json_value(element.as_array()[1]);
    if (!relationship) continue;
    RelationshipTarget target;
    if (relationship->target_mode == model::TargetMode::External) {
      target = {true, relationship->target};
    } else {
      auto resolved = reader::resolve_target_path(main_part, relationship->target);
      if (!resolved) continue;
      target = {false, std::move(*resolved)};
    }
    // A later entry replaces an earlier one with the same key, but one skipped above leaves the
    // earlier target in place.
    targets.insert_or_assign(std::string(element.as_array()[0].as_string()), std::move(target));
  }
  return targets;
}

std::optional<std::string> note_id_text(const json::Value& id) {
  if (id.is_string()) return std::string(id.as_string());
  // The same text seeding gives the note's story key, so index and stories always agree.
  if (id.is_number()) return json::json_value_text(id);
  return std::nullopt;
}

StoryIndex read_story_index(const json::Value& package, const RelationshipTargets& targets, std::string main_part) {
  StoryIndex index;
  index.main_part = std::move(main_part);
  // The call order fixes the positions: headers, footers, footnotes, endnotes. It also decides the
  // kind of an id listed both as header and as footer.
  add_header_footer_entries(member(&package, "headerEntries"), StoryKind::Header, targets, index);
  add_header_footer_entries(member(&package, "footerEntries"), StoryKind::Footer, targets, index);
  add_note_entries(member(&package, "footnotes"), "fn", "word/footnotes.xml", StoryKind::Footnote, index);
  add_note_entries(member(&package, "endnotes"), "en", "word/endnotes.xml", StoryKind::Endnote, index);
  return index;
}

namespace {

// Each entry as its JSON form's [relationship id] pair would start, without the story.
json::Value header_footer_ids(const std::optional<std::vector<model::HeaderFooterEntry>>& entries) {
  json::Array ids;
  if (entries)
    for (const model::HeaderFooterEntry& entry : *entries) ids.push_back(json::Value(json::Array{json::Value(entry.key)}));
  return json::Value(std::move(ids));
}

}  // namespace

// Going through JSON lets the two readers above apply the same skipping and duplicate rules as for
// a whole package. The object built here has no note members, so no note entries arise.
StoryIndex header_footer_story_index(const model::ParsedDocx& document, std::string main_part) {
  json::Array relationships;
  for (const model::RelationshipEntry& entry : document.package.relationship_entries)
    relationships.push_back(
        json::Value(json::Array{json::Value(entry.key), model::relationship_to_json_value(entry.record)}));
  json::Object package;
  package.insert_or_assign("relationshipEntries", json::Value(std::move(relationships)));
  package.insert_or_assign("headerEntries", header_footer_ids(document.package.header_entries));
  package.insert_or_assign("footerEntries", header_footer_ids(document.package.footer_entries));
  const json::Value root(std::move(package));
  // Has to come before the return, which moves main_part away.
  const RelationshipTargets targets = read_relationship_targets(root.find("relationshipEntries"), main_part);
  return read_story_index(root, targets, std::move(main_part));
}

std::optional<std::string> default_style_id(const seed::StyleMap& by_id, std::string_view type) {
  for (const auto& [id, style] : by_id)
    if (is_text(style.find("type"), type) && marks_default(style.find("default"))) return id;
  return std::nullopt;
}

seed::SeedStyleContext read_source_styles(const json::Value* styles) {
  seed::SeedStyleContext context;
  context.resolve_styles = true;
  if (const json::Value* defaults = member(styles, "docDefaults")) context.document_defaults = *defaults;
  if (const json::Value* list = member(styles, "styles"); list != nullptr && list->is_array()) {
    for (const json::Value& style : list->as_array()) {
      const json::Value* id = style.is_object() ? style.find("styleId") : nullptr;
      if (id != nullptr && id->is_string()) context.styles.insert_or_assign(std::string(id->as_string()), style);
    }
  }
  // The defaults are searched in the finished map, so this must follow the loop above.
  context.default_paragraph_style = default_style_id(context.styles, "paragraph");
  if (!context.default_paragraph_style && context.styles.contains("Normal")) context.default_paragraph_style = "Normal";
  context.default_table_style = default_style_id(context.styles, "table");
  context.default_character_style = default_style_id(context.styles, "character");
  return context;
}

std::uint8_t compatibility_mode(const json::Value* settings) {
  const json::Value* mode = member(member(settings, "compatibilityFlags"), "compatibilityMode");
  if (mode == nullptr || !mode->is_number()) return 12;
  const double value = mode->as_number().as_f64();
  // The range is checked before the cast, since converting a double that does not fit the integer
  // type is undefined.
  if (!(value >= 0 && value <= 255)) return 12;  // NaN fails too
  // 15.9 gives 15, while 255.5 and -0.5 have already given 12 above instead of being truncated
  // into range.
  return static_cast<std::uint8_t>(std::trunc(value));
}

namespace {

constexpr std::string_view kInternedOrdinalKey = "sourceOrdinal";

// A read-only look that spares the copy when there is nothing to remove; it stops at the first
// match at any depth.
bool holds_source_ordinals(const json::Content& root) {
  std::vector<const json::Content*> pending = {&root};
  while (!pending.empty()) {
    const json::Content* value = pending.back();
    pending.pop_back();
    if (value->is_array()) {
      for (const json::Content& item : value->as_array()) pending.push_back(&item);
    } else if (value->is_object()) {
      for (const json::Entry& entry : value->as_object()) {
        if (entry.key == kInternedOrdinalKey) return true;
        pending.push_back(&entry.value);
      }
    }
  }
  return false;
}

// An owned copy of `root` without any "sourceOrdinal" member.
json::Content without_source_ordinals(const json::Content& root) {
  json::Content copy = root;
  std::vector<json::Content*> pending = {&copy};
  while (!pending.empty()) {
    json::Content* value = pending.back();
    pending.pop_back();
    if (value->is_array()) {
      for (json::Content& item : value->as_array()) pending.push_back(&item);
    } else if (value->is_object()) {
      json::Entries& entries = value->as_object();
      // Goes from the back so that an erase does not shift entries still to be checked.
      for (std::size_t i = entries.size(); i > 0; --i)
        if (entries[i - 1].key == kInternedOrdinalKey) entries.erase(entries.begin() + (i - 1));
      // Pointers are taken after the erasures, which would otherwise move the entries they point
      // to. This object's entry list does not change afterwards, so they stay valid.
      for (json::Entry& entry : entries) pending.push_back(&entry.value);
    }
  }
  return copy;
}

// Interns `value` as it reads without its "sourceOrdinal" members.
void intern_without_source_ordinals(const json::Content& value, seed::CanonicalTexts& table) {
  if (holds_source_ordinals(value))
    seed::intern_json_value(without_source_ordinals(value), table);
  else
    seed::intern_json_value(value, table);
}

}  // namespace

// Visits objects in document order, a parent before its children, which matters because the first
// text interned for a key is the one kept. For that order, items and members are pushed last to
// first, so the stack hands back item 0 before item 1.
void intern_typed_objects(const json::Content& root, seed::CanonicalTexts& table) {
  std::vector<const json::Content*> pending = {&root};
  while (!pending.empty()) {
    const json::Content* value = pending.back();
    pending.pop_back();
    if (value->is_array()) {
      const json::Items& items = value->as_array();
      for (std::size_t i = items.size(); i > 0; --i) pending.push_back(&items[i - 1]);
      continue;
    }
    if (!value->is_object()) continue;
    const json::Content* type = nullptr;
    const json::Content* properties = nullptr;
    for (const json::Entry& entry : value->as_object()) {
      if (entry.key == "type" && type == nullptr) type = &entry.value;
      if (entry.key == "properties" && properties == nullptr) properties = &entry.value;
    }
    // A missing or non-text type becomes an empty kind that matches no case below; the object's
    // members are still walked.
    const std::string_view kind = type != nullptr && type->is_string() ? type->as_string() : std::string_view();
    if (kind == "shape" || kind == "chart" || kind == "simpleField" || kind == "complexField") {
      intern_without_source_ordinals(*value, table);
    } else if ((kind == "blockSdt" || kind == "inlineSdt") && properties != nullptr) {
      // The properties are interned whole, then their binding and list items again as separate
      // texts.
      intern_without_source_ordinals(*properties, table);
      if (properties->is_object())
        for (const json::Entry& entry : properties->as_object())
          if (entry.key == "dataBinding" || entry.key == "listItems") intern_without_source_ordinals(entry.value, table);
    }
    // Members are pushed even when the object was interned, so a typed object nested inside a
    // shape or a control is reached too.
    const json::Entries& entries = value->as_object();
    for (std::size_t i = entries.size(); i > 0; --i)
      if (entries[i - 1].key != kInternedOrdinalKey) pending.push_back(&entries[i - 1].value);
  }
}

}  // namespace qo::source
