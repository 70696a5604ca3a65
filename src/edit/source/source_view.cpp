#include "edit/source/source_view.h"

#include <span>
#include <string_view>

#include "common/json/value_ops.h"
#include "common/white_space.h"
#include "edit/core/content_control_block.h"
#include "edit/seed/block_walk.h"
#include "edit/source/source_json.h"
#include "edit/source/stories/source_stories.h"
#include "model/json/parts/numbering_json.h"

namespace qo::source {

namespace {

const json::Value* present_member(const json::Value* holder, std::string_view key) {
  if (holder == nullptr || !holder->is_object()) return nullptr;
  const json::Value* found = holder->find(key);
  return found != nullptr && !found->is_null() ? found : nullptr;
}

std::span<const json::Value> view_blocks_of(const json::Value* content) {
  if (content == nullptr || !content->is_array()) return {};
  return {content->as_array().data(), content->as_array().size()};
}

std::uint64_t view_array_length(const json::Value* value) {
  return value != nullptr && value->is_array() ? value->as_array().size() : 0;
}

void add_trimmed_font(std::string_view name, seed::FontSet& fonts) {
  const std::string_view trimmed = trim_white_space(name);
  if (!trimmed.empty() && !fonts.contains(trimmed)) fonts.emplace(trimmed);
}

std::string normalized_properties_of(const json::Object& payload) {
  std::optional<std::string_view> xml;
  if (auto found = payload.find("rawPropertiesXml"); found != payload.end() && (*found).second.is_string())
    xml = (*found).second.as_string();
  return edit::normalize_sdt_properties_xml(xml);
}

std::vector<std::string> read_warnings(const json::Value& root) {
  std::vector<std::string> warnings;
  if (const json::Value* list = present_member(&root, "warnings"); list != nullptr && list->is_array())
    for (const json::Value& warning : list->as_array())
      if (warning.is_string()) warnings.emplace_back(warning.as_string());
  return warnings;
}

model::NumberingDefinitions read_numbering(const json::Value* numbering) {
  if (numbering == nullptr) return {};
  auto read = model::numbering_definitions_from_json_value(*numbering);
  return read ? std::move(*read) : model::NumberingDefinitions{};
}

seed::Seeder fresh_seeder(const SourceStyles& styles, const std::optional<json::Value>& theme,
                          std::uint8_t compatibility, const seed::SharedCanonicalTexts& interned) {
  seed::Seeder seeder(styles);
  seeder.theme = theme;
  seeder.compatibility_mode = compatibility;
  seeder.canonical_texts = interned;
  return seeder;
}

// Seeds one top-level story, registering where its content lies in its source part.
void seed_top_story(seed::Seeder& seeder, const std::string& key, seed::SourcePath path,
                    std::span<const json::Value> blocks, seed::SeedBlockOptions options) {
  seeder.root_story = key;
  seeder.story_paths.insert_or_assign(key, std::move(path));
  seed::seed_block(seeder, key, blocks, options);
}

void seed_header_footer_stories(const json::Value* entries, StoryKind kind, seed::Seeder& seeder,
                                std::unordered_set<std::string>& seeded, std::vector<StorySource>& sources) {
  if (entries == nullptr || !entries->is_array()) return;
  for (const json::Value& entry : entries->as_array()) {
    if (!entry.is_array() || entry.as_array().size() < 2 || !entry.as_array()[0].is_string()) continue;
    const std::string id(entry.as_array()[0].as_string());
    std::string key = "hf:" + id;
    if (!seeded.insert(key).second) continue;
    sources.push_back({key, kind, id});
    const json::Value& story = entry.as_array()[1];
    seed_top_story(seeder, key, {}, view_blocks_of(story.is_object() ? story.find("content") : nullptr),
                   {false, false, true});
  }
}

// A repeated note id is seeded once, as its first note: a second story under the same key would
// make every read session of the document fail.
void seed_note_stories(const json::Value* notes, std::string_view prefix, std::string_view element, StoryKind kind,
                       seed::Seeder& seeder, std::unordered_set<std::string>& seeded,
                       std::vector<StorySource>& sources) {
  if (notes == nullptr || !notes->is_array()) return;
  for (const json::Value& note : notes->as_array()) {
    const json::Value* id = note.is_object() ? note.find("id") : nullptr;
    if (id == nullptr) continue;
    std::string id_text = json::json_value_text(*id);
    std::string key = std::string(prefix) + ":" + id_text;
    if (!seeded.insert(key).second) continue;
    sources.push_back({key, kind, id_text});
    seed_top_story(seeder, key, {seed::ChildStep{std::string(element), id_text}}, view_blocks_of(note.find("content")),
                   {false, false, true});
  }
}

// The raw blocks met while seeding the comments' own blocks; the rest of that seeding is dropped.
std::vector<seed::SeededRawBlock> seed_comment_raw_blocks(const std::vector<seed::SourceComment>& comments,
                                                         seed::Seeder seeder) {
  for (const seed::SourceComment& comment : comments)
    seed_top_story(seeder, "comment:" + comment.id, {seed::CommentStep{comment.id}},
                   {comment.content.data(), comment.content.size()}, {});
  return std::move(seeder.seed_tables.raw_blocks);
}

// The read session takes the story records alone: the rest of what the seeding built (paragraph
// records, source paths, a copy of the styles) goes before the editing document is written,
// instead of staying beside it.
void drop_seeding_leftovers(seed::Seeder& seeding) {
  seed::Seeder kept(seed::SeedStyleContext{});
  kept.story_records = std::move(seeding.story_records);
  kept.canonical_texts = std::move(seeding.canonical_texts);
  seeding = std::move(kept);
}

}  // namespace

ControlPropertyCounts count_seeded_control_properties(const seed::Seeder& seeding, const SourceRecord& record) {
  ControlPropertyCounts counts;
  std::unordered_map<std::string, std::string> part_owners;
  for (const seed::StoryRecord& story : seeding.story_records) {
    const std::string_view base = base_story_key(story.key);
    std::optional<std::string> part = story_source_part(record, story.key);
    if (!part) continue;
    if (auto position = record.story_positions.find(std::string(base));
        position != record.story_positions.end() && position->second < record.story_entries.size()) {
      const StoryKind kind = record.story_entries[position->second].kind;
      if (kind == StoryKind::Header || kind == StoryKind::Footer) {
        auto owner = part_owners.try_emplace(*part, base).first;
        if (owner->second != base) continue;
      }
    }
    for (const seed::StoryItem& item : story.items) {
      const seed::Embed* embed = item.embed();
      if (embed == nullptr || (embed->kind != "blockSdt" && embed->kind != "sdt")) continue;
      ++counts[{*part, normalized_properties_of(embed->payload)}];
      if (auto content = embed->payload.find("content"); content != embed->payload.end())
        count_nested_control_properties((*content).second, *part, counts);
    }
  }
  return counts;
}

structured::OutlineStyleSheet outline_style_sheet(const SourceStyles& styles) {
  structured::OutlineStyleSheet sheet;
  for (const auto& [id, style] : styles.styles) sheet.styles.insert_or_assign(id, style);
  sheet.default_paragraph_style = styles.default_paragraph_style;
  if (styles.document_defaults) sheet.document_defaults = *styles.document_defaults;
  return sheet;
}

std::size_t TypeIdentityHash::operator()(const crdt::TypeIdentity& identity) const noexcept {
  if (const auto* id = std::get_if<crdt::ItemId>(&identity))
    return std::hash<std::uint64_t>{}(id->client * 0x9e3779b97f4a7c15ull ^ id->clock);
  return std::hash<std::string>{}(std::get<std::string>(identity));
}

bool EmbedControlContent::set(Map map) {
  std::lock_guard lock(mutex_);
  if (map_) return false;
  map_ = std::move(map);
  return true;
}

const EmbedControlContent::Map* EmbedControlContent::get() const {
  std::lock_guard lock(mutex_);
  return map_ ? &*map_ : nullptr;
}

void count_nested_control_properties(const json::Value& content, const std::string& part,
                                     ControlPropertyCounts& counts) {
  // An explicit stack: controls nest as deep as the model allows.
  std::vector<const json::Value*> pending = {&content};
  while (!pending.empty()) {
    const json::Value* value = pending.back();
    pending.pop_back();
    if (!value->is_array()) continue;
    const json::Array& items = value->as_array();
    for (std::size_t i = items.size(); i > 0; --i) {
      const json::Value& item = items[i - 1];
      const json::Value* kind = item.is_object() ? item.find("kind") : nullptr;
      if (kind == nullptr || !kind->is_string() || kind->as_string() != "sdt") continue;
      const json::Value* payload = item.find("payload");
      if (payload == nullptr || !payload->is_object()) continue;
      ++counts[{part, normalized_properties_of(payload->as_object())}];
      if (const json::Value* nested = payload->find("content")) pending.push_back(nested);
    }
  }
}

std::expected<SourceView, model::ReadBackError> build_source_view(model::ParsedDocx document,
                                                                  std::optional<StoryParts> story_parts,
                                                                  seed::FontNames font_names,
                                                                  crdt::ValueArena* values) {
  SourceView view;
  view.relationship_entries = document.package.relationship_entries;
  const bool collect_fonts = font_names == seed::FontNames::Collect;
  if (collect_fonts) {
    for (const model::FontTableEntry& font : document.package.font_table.fonts) {
      add_trimmed_font(font.name, view.fonts);
      if (font.alt_name) add_trimmed_font(*font.alt_name, view.fonts);
    }
  }
  auto source_json = read_source_json(std::move(document));
  if (!source_json) return std::unexpected(std::move(source_json.error()));
  const json::Value& root = source_json->root;
  if (collect_fonts) seed::collect_fonts(root, view.fonts);
  const json::Value& package = *root.find("package");

  SourceRecord& record = *view.source;
  std::string main_part = story_parts ? story_parts->main_part : std::string("word/document.xml");
  record.warnings = read_warnings(root);
  RelationshipTargets main_targets = read_relationship_targets(present_member(&package, "relationshipEntries"), main_part);
  static_cast<StoryIndex&>(record) = read_story_index(package, main_targets, main_part);
  record.part_relationships.emplace(main_part, std::move(main_targets));

  const json::Value* body = present_member(&package, "document");
  if (const json::Value* comments = present_member(body, "comments"); comments != nullptr && comments->is_array())
    for (const json::Value& comment : comments->as_array())
      if (auto built = seed::build_comment_record(comment)) record.comments.push_back(std::move(*built));
  record.numbering = read_numbering(present_member(&package, "numbering"));
  record.footnote_separator_count = view_array_length(present_member(&package, "footnoteSeparators"));
  record.endnote_separator_count = view_array_length(present_member(&package, "endnoteSeparators"));
  if (const json::Value* final_section = present_member(body, "finalSectionProperties"))
    record.final_section_properties = *final_section;
  if (const json::Value* settings = present_member(&package, "settings")) record.settings = *settings;
  const std::uint8_t compatibility = compatibility_mode(present_member(&package, "settings"));
  record.styles = read_source_styles(present_member(&package, "styles"));
  std::optional<json::Value> theme;
  if (const json::Value* found = present_member(&package, "theme")) theme = *found;

  view.seeding = fresh_seeder(record.styles, theme, compatibility, source_json->interned);
  seed::Seeder& seeding = view.seeding;
  seeding.values = values;
  // Header and footer stories keep every record: the export tells parts of equal content by
  // their whole paragraph marks.
  seeding.run_boundary_records = seed::RunBoundaryRecords::WithPropertyChanges;
  seed_top_story(seeding, "body", {seed::BodyStep{}}, view_blocks_of(present_member(body, "content")),
                 {true, true, true});
  seeding.run_boundary_records = seed::RunBoundaryRecords::Kept;
  std::unordered_set<std::string> seeded;
  seed_header_footer_stories(present_member(&package, "headerEntries"), StoryKind::Header, seeding, seeded,
                             view.story_sources);
  seed_header_footer_stories(present_member(&package, "footerEntries"), StoryKind::Footer, seeding, seeded,
                             view.story_sources);
  seed_note_stories(present_member(&package, "footnotes"), "fn", "footnote", StoryKind::Footnote, seeding, seeded,
                    view.story_sources);
  seed_note_stories(present_member(&package, "endnotes"), "en", "endnote", StoryKind::Endnote, seeding, seeded,
                    view.story_sources);

  record.seed_tables = std::exchange(seeding.seed_tables, {});
  record.property_change_paragraphs = std::exchange(seeding.property_change_paragraphs, {});
  for (const seed::StoryRecord& story : seeding.story_records)
    for (const seed::CommentRangeSet& ranges : story.comment_ranges) record.seeded_texts.insert(ranges.comment_id);

  if (story_parts) {
    record.in_paragraph_placement = true;
    std::vector<seed::SeededRawBlock> comment_raw_blocks =
        seed_comment_raw_blocks(record.comments, fresh_seeder(record.styles, theme, compatibility, source_json->interned));
    const ControlPropertyCounts counts = count_seeded_control_properties(seeding, record);
    read_source_stories(record, story_parts->entries, std::move(comment_raw_blocks), counts, seeding.story_paths);
  }
  drop_seeding_leftovers(seeding);
  return view;
}

}  // namespace qo::source
