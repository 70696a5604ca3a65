#include "edit/seed/block_walk.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/ascii.h"
#include "common/json/number_text.h"
#include "common/json/text_reader.h"
#include "common/utf8.h"
#include "common/white_space.h"
#include "edit/core/json_to_any.h"
#include "edit/seed/break_records.h"
#include "edit/seed/control_properties.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/held_entries.h"
#include "edit/seed/inline_markers.h"
#include "edit/seed/json_reading.h"
#include "edit/seed/paragraph_inlines.h"
#include "edit/seed/table_grid.h"
#include "edit/seed/table_rows.h"

namespace qo::seed {
namespace {

using json::Object;
using json::Value;

// The state of one call of seed_block.
struct StoryWalk {
  Seeder& seeder;
  const std::string& story_key;
  std::span<const Value> blocks;
  SeedBlockOptions options;
  std::size_t record = 0;  // index of this call's story record
  BlockCounters counters{};
  std::vector<RawBlockKind> kinds{};
  std::vector<std::optional<std::string>> ids{};
  std::map<std::size_t, std::string> field_result_tables{};
  bool has_raw = false;
  std::vector<std::optional<std::size_t>>* paragraph_sources = nullptr;  // found at the first paragraph

  StoryRecord& story() { return seeder.story_records[record]; }
  // The story's entry, looked up once: the map's other stories come and go without moving it.
  std::vector<std::optional<std::size_t>>& sources() {
    if (paragraph_sources == nullptr) paragraph_sources = &seeder.seed_tables.paragraph_sources[story_key];
    return *paragraph_sources;
  }
};

// A seeded text item's length is its UTF-16 length (text_item makes every one), so it is not
// measured again; an embed counts 1 whatever positions it stands for.
std::uint32_t units_of(const StoryItem& item) { return item.text() != nullptr ? item.length : 1; }

bool is_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_ascii_digit);
}

void push_embed(StoryWalk& walk, std::string kind, Object payload) {
  walk.story().items.push_back(embed_item(std::move(kind), std::move(payload), {}, std::nullopt, 1));
}

void seed_raw_block(StoryWalk& walk, const Value& block, std::size_t index) {
  const Value* xml = string_member(&block, "xml");
  const std::string text = xml != nullptr ? std::string(xml->as_string()) : std::string();
  auto& names = walk.seeder.seed_tables.raw_xml_names[walk.story_key];
  const std::size_t ordinal = names.size();
  names.push_back(raw_xml_element_name(text));
  if (auto path = walk.seeder.story_paths.find(walk.story_key); path != walk.seeder.story_paths.end()) {
    RawBlockRecord record{walk.story_key, path->second, text, ordinal};
    record.path.push_back(BlockStep{static_cast<std::uint32_t>(index)});
    walk.seeder.seed_tables.raw_blocks.push_back(std::move(record));
  }
}

// Notes on the field embeds whose result are the blocks that follow the paragraph the ids of
// those blocks.
void link_field_results(StoryWalk& walk, std::vector<StoryItem>& items, std::size_t index) {
  for (StoryItem& item : items) {
    const Embed* embed = item.embed();
    if (embed == nullptr || embed->kind != "field") continue;
    Object& payload = (*std::get<OwnedBox<Embed>>(item.content)).payload;
    auto instruction = payload.find("instruction");
    if (instruction == payload.end() || !(*instruction).second.is_string() ||
        !is_digits(trim_white_space((*instruction).second.as_string())))
      continue;
    auto data = payload.find("fieldData");
    if (data == payload.end() || !(*data).second.is_string()) continue;
    auto parsed = json::parse_value((*data).second.as_string());
    if (!parsed) continue;
    const Value* result = object_member(&parsed->root(), "structuredResult");
    const Value* result_blocks = member(result, "blocks");
    if (result_blocks == nullptr || !result_blocks->is_array() || result_blocks->as_array().empty()) continue;
    const Value& last = result_blocks->as_array().back();
    const Value* last_content = last.find("content");
    if (!type_is(last, "paragraph") ||
        (last_content != nullptr && last_content->is_array() && !last_content->as_array().empty()))
      continue;
    const std::size_t m = result_blocks->as_array().size();
    if (walk.blocks.size() - index - 1 < m) continue;
    BlockCounters counters = walk.counters;
    json::Array found;
    for (std::size_t k = 1; k <= m; ++k) {
      const Value& next = walk.blocks[index + k];
      auto id = seed_block_id(next, walk.story_key, counters);
      if (!id) continue;
      if (type_is(next, "table")) walk.field_result_tables[index + k] = *id;
      found.push_back(Value(*id));
    }
    if (!found.empty()) payload.insert_or_assign("fieldResultBlocks", Value(std::move(found)));
  }
}

// One walk over a paragraph's tree for what all of it tells: the keys of its tracked moves (as
// collect_move_keys) and whether a run in its content has property changes (as
// has_run_property_changes of its content).
void scan_paragraph_tree(const Value& value, bool in_content, bool& run_changes, std::unordered_set<std::string>& move_keys) {
  if (value.is_array()) {
    for (const Value& item : value.as_array()) scan_paragraph_tree(item, in_content, run_changes, move_keys);
    return;
  }
  if (!value.is_object()) return;
  const std::string_view type = type_of(value);
  add_move_key(value, type, move_keys);
  if (in_content && !run_changes && type == "run") {
    const Value* changes = value.find("propertyChanges");
    run_changes = changes != nullptr && changes->is_array() && !changes->as_array().empty();
  }
  for (const auto& [key, item] : value.as_object())
    if (item.is_array() || item.is_object()) scan_paragraph_tree(item, in_content, run_changes, move_keys);
}

// True when a run in the block's content has property changes; adds the block's move keys.
bool scan_paragraph_block(const Value& block, std::unordered_set<std::string>& move_keys) {
  bool run_changes = false;
  if (!block.is_object()) {
    scan_paragraph_tree(block, false, run_changes, move_keys);
    return false;
  }
  add_move_key(block, type_of(block), move_keys);
  for (const auto& [key, item] : block.as_object())
    if (item.is_array() || item.is_object()) scan_paragraph_tree(item, key.view() == "content", run_changes, move_keys);
  return run_changes;
}

// Puts a text member into a paragraph's mark in the form it was built in.
void put_mark_text(SeededParagraph& seeded, crdt::ValueArena* values, std::string_view key, std::string_view text) {
  if (seeded.held_mark)
    put_held_entry(*seeded.held_mark, *values, key, values->text(text));
  else
    seeded.mark_attributes.insert_or_assign(key, Value(text));
}

// A paragraph's visibility markers, and the breaks among them that stand before its items
// (`leading`) and after its mark (`trailing`).
struct ParagraphMarkers {
  std::vector<std::string_view> all;
  std::vector<std::string_view> leading;
  std::vector<std::string_view> trailing;
  bool visible = false;
  std::size_t break_count = 0;
};

ParagraphMarkers paragraph_markers(const Value& block) {
  ParagraphMarkers found;
  std::vector<std::string_view>& markers = found.all;
  const auto content = array_member(block, "content");
  markers.reserve(content.size());  // a run mostly gives one marker
  collect_visible_runs(content, markers);
  found.visible = std::find(markers.begin(), markers.end(), kVisibleMarker) != markers.end();
  for (std::string_view m : markers)
    if (m != kVisibleMarker) ++found.break_count;
  if (found.visible) {
    for (std::size_t i = 0; i < markers.size(); ++i) {
      if (markers[i] == kVisibleMarker) continue;
      if (i == 0) {
        if (markers[i] == kColumnBreakMarker) found.leading.push_back(markers[i]);
      } else {
        found.trailing.push_back(markers[i]);
      }
    }
  } else {
    std::size_t last_column = markers.size();
    for (std::size_t i = 0; i < markers.size(); ++i)
      if (markers[i] == kColumnBreakMarker) last_column = i;
    for (std::size_t i = 0; i < markers.size(); ++i)
      (last_column != markers.size() && i <= last_column ? found.leading : found.trailing).push_back(markers[i]);
  }
  return found;
}

// Appends a break embed of each kind when the story emits them, noting the offset of each.
void emit_break_embeds(StoryWalk& walk, const std::vector<std::string_view>& kinds, std::vector<std::uint32_t>& offsets) {
  if (!walk.options.emit_break_embeds) return;
  for (std::string_view kind : kinds) {
    offsets.push_back(story_utf16_length(walk.story()));
    push_embed(walk, std::string(kind), {});
  }
}

// The story offset before each of a paragraph's items, and after the last: made on first use,
// as only a paragraph with markers or breaks asks, and most paragraphs have none.
class ItemOffsets {
 public:
  ItemOffsets(std::uint32_t start, const std::vector<StoryItem>& items) : start_(start), items_(items) {}
  std::uint32_t at(std::uint64_t item) {
    if (offsets_.empty()) {
      offsets_.reserve(items_.size() + 1);
      offsets_.push_back(start_);
      for (const StoryItem& each : items_) offsets_.push_back(offsets_.back() + units_of(each));
    }
    return offsets_[std::min<std::uint64_t>(item, items_.size())];
  }

 private:
  std::uint32_t start_;
  const std::vector<StoryItem>& items_;
  std::vector<std::uint32_t> offsets_;
};

void record_raw_markers(StoryWalk& walk, SeededParagraph& seeded, const std::string& id, ItemOffsets& offsets) {
  for (RawMarker& marker : seeded.markers) {
    MarkerRecord record;
    record.position = {std::nullopt, walk.story_key, offsets.at(marker.item_index)};
    record.paragraph_id = id;
    record.marker = std::move(marker.text);
    record.inside_control = marker.inside_control;
    walk.seeder.seed_tables.markers.push_back(std::move(record));
  }
}

// Puts the paragraph's ids into its mark and adds its paragraph record.
void record_paragraph_ids(StoryWalk& walk, const Value& block, SeededParagraph& seeded, const std::string& id,
                          bool synthetic) {
  Seeder& seeder = walk.seeder;
  const Value* para_id = string_member(&block, "paraId");
  std::optional<std::string> source_para_id;
  const bool has_source_para_id = !synthetic && para_id != nullptr && !para_id->as_string().empty();
  // Grown by exactly the members put below: growing by doubling would leave every paragraph
  // mark, held for the whole document, with room it never uses (a held mark has that room).
  if (!seeded.held_mark) seeded.mark_attributes.reserve(seeded.mark_attributes.size() + 2);
  if (has_source_para_id) {
    source_para_id = std::string(para_id->as_string());
    put_mark_text(seeded, seeder.values, "sourceParaId", *source_para_id);
  }
  if (synthetic) put_mark_text(seeded, seeder.values, "paraOrigin", "synthetic");
  put_mark_text(seeded, seeder.values, "paraId", id);

  ParagraphRecord record{seeder.root_story, id, source_para_id, std::nullopt, !synthetic};
  if (const Value* ordinal = block.find("sourceOrdinal"); ordinal != nullptr && ordinal->is_number())
    record.source_ordinal = json::clamp_u32(ordinal->as_number().as_f64(), 0, std::numeric_limits<std::uint32_t>::max());
  seeder.paragraph_records.push_back(std::move(record));
}

// Appends the paragraph's items and its mark to the story.
void append_paragraph_items(StoryWalk& walk, SeededParagraph& seeded, std::size_t index) {
  link_field_results(walk, seeded.items, index);
  for (StoryItem& item : seeded.items) {
    walk.seeder.item_formats.share(item);  // a whole story's items are held until it is written
    walk.story().items.push_back(std::move(item));
  }
  if (seeded.held_mark)
    walk.story().items.push_back(held_embed_item("pilcrow", std::move(*seeded.held_mark)));
  else
    push_embed(walk, "pilcrow", std::move(seeded.mark_attributes));
}

// Break records become markers at their offsets, placed at paragraph start or at an emitted
// break embed in order.
void place_break_markers(StoryWalk& walk, const std::vector<BreakRecord>& breaks, const ParagraphMarkers& markers,
                         const std::vector<std::uint32_t>& break_offsets, const std::string& id,
                         std::size_t item_count, ItemOffsets& offsets) {
  SeedTables& tables = walk.seeder.seed_tables;
  const bool in_range =
      std::all_of(breaks.begin(), breaks.end(), [&](const BreakRecord& b) { return b.item_index <= item_count; });
  if (!in_range || breaks.size() != markers.break_count || breaks.empty()) return;
  std::size_t next_offset = 0;
  for (std::size_t i = 0; i < breaks.size(); ++i) {
    MarkerPlacement placement = Unplaced{};
    if (i == 0 && markers.all.front() == kPageBreakMarker && markers.visible) {
      placement = AtParagraphStart{};
    } else if (next_offset < break_offsets.size()) {
      tables.break_positions.push_back({{std::nullopt, walk.story_key, break_offsets[next_offset++]}, id});
      placement = PlacedAtBreak{tables.break_positions.size() - 1};
    }
    if (breaks[i].flags == kBreakInField) continue;
    MarkerRecord marker;
    marker.placement = placement;
    marker.position = {std::nullopt, walk.story_key, offsets.at(breaks[i].item_index)};
    marker.paragraph_id = id;
    marker.break_record = breaks[i];
    tables.markers.push_back(std::move(marker));
  }
}

void seed_paragraph_block(StoryWalk& walk, const Value& block, std::size_t index, const std::string& id, bool synthetic) {
  Seeder& seeder = walk.seeder;
  walk.sources().push_back(synthetic ? std::nullopt : std::optional(index));
  if (scan_paragraph_block(block, seeder.seed_tables.move_keys))
    seeder.property_change_paragraphs.emplace(walk.story_key, id);

  const ParagraphMarkers markers = paragraph_markers(block);
  std::vector<std::uint32_t> break_offsets;
  emit_break_embeds(walk, markers.leading, break_offsets);

  SeededParagraph seeded = seed_inlines(block, seeder.style_context, seeder.texts(), markers.all, seeder.values,
                                        seeder.paragraph_style(block), seeder.run_boundary_records);
  ItemOffsets offsets(story_utf16_length(walk.story()), seeded.items);
  record_raw_markers(walk, seeded, id, offsets);
  record_paragraph_ids(walk, block, seeded, id, synthetic);
  append_paragraph_items(walk, seeded, index);
  emit_break_embeds(walk, markers.trailing, break_offsets);
  place_break_markers(walk, seeded.breaks, markers, break_offsets, id, seeded.items.size(), offsets);
}

std::uint32_t clamped_count(const Value* formatting, std::string_view key, std::uint32_t lo, std::uint32_t fallback) {
  const Value* v = member(formatting, key);
  if (v == nullptr || !v->is_number()) return fallback;
  return json::clamp_u32(v->as_number().as_f64(), lo, 65535);
}

TableLayout table_layout(const Value& table, const std::string& table_id,
                         const std::vector<std::vector<std::size_t>>& visible) {
  TableLayout layout;
  const Value* widths = table.find("columnWidths");
  std::uint64_t columns = widths != nullptr && widths->is_array() ? widths->as_array().size() : 0;
  const auto rows = array_member(table, "rows");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Value* f = object_member(&rows[r], "formatting");
    TableLayoutRow row;
    row.grid_before = clamped_count(f, "gridBefore", 0, 0);
    row.grid_after = clamped_count(f, "gridAfter", 0, 0);
    std::uint64_t column = row.grid_before;
    const auto cells = array_member(rows[r], "cells");
    const auto& shown = r < visible.size() ? visible[r] : std::vector<std::size_t>{};
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const Value* cf = object_member(&cells[c], "formatting");
      TableLayoutCell cell;
      cell.span = clamped_count(cf, "gridSpan", 1, 1);
      cell.start_column = static_cast<std::uint32_t>(std::min<std::uint64_t>(column, std::numeric_limits<std::uint32_t>::max()));
      column = std::min<std::uint64_t>(column + cell.span, std::numeric_limits<std::uint32_t>::max());
      static const Value kNull;
      const Value* content = cells[c].find("content");
      cell.visible_content = has_visible_content(content != nullptr ? *content : kNull);
      const Value* merge = string_member(cf, "vMerge");
      if (merge != nullptr && merge->as_string() == "restart") cell.vertical_merge = VerticalMerge::Restart;
      if (merge != nullptr && merge->as_string() == "continue") cell.vertical_merge = VerticalMerge::Continue;
      if (const auto at = std::find(shown.begin(), shown.end(), c); at != shown.end())
        cell.cell_id = table_id + ":r" + std::to_string(r) + "c" + std::to_string(at - shown.begin());
      row.cells.push_back(std::move(cell));
    }
    columns = std::max(columns, saturating_add(column, row.grid_after));
    layout.rows.push_back(std::move(row));
  }
  layout.column_count = static_cast<std::uint32_t>(std::min<std::uint64_t>(columns, std::numeric_limits<std::uint32_t>::max()));
  return layout;
}

// The column widths of a seeded table's attributes, taken out: they become its payload's grid,
// the rest of the attributes its tblPr.
Value take_column_widths(SeededTable& seeded) {
  Value widths;
  if (auto found = seeded.attributes.find("columnWidths"); found != seeded.attributes.end()) {
    widths = std::move((*found).second);
    seeded.attributes.erase("columnWidths");
  }
  return widths;
}

// The table embed's payload {blockId?, grid, rows, tblPr} without its nulls; the attribute maps
// are moved out of `seeded`.
Object table_payload(SeededTable& seeded, const Value& widths, const std::string& story_key, std::uint64_t table_number,
                     const std::optional<std::string>& block_id) {
  Object payload;
  json::Array grid;
  if (widths.is_array())
    for (const Value& width : widths.as_array()) grid.push_back(strip_json_nulls(width));
  payload.insert_or_assign("tblPr", Value(std::move(seeded.attributes)));
  payload.insert_or_assign("grid", Value(std::move(grid)));
  json::Array rows;
  for (Value& row : seed_table_properties(seeded.rows, story_key, table_number)) rows.push_back(std::move(row));
  payload.insert_or_assign("rows", Value(std::move(rows)));
  payload = json_map_without_nulls(Value(std::move(payload)));
  if (block_id) payload.insert_or_assign("blockId", Value(*block_id));
  return payload;
}

// The same payload built in `values`, the arena of the document the table is written into, as
// the JSON form gives it once converted. None when a value is one the document cannot hold (the
// JSON form then tells which).
std::optional<HeldEntries> held_table_payload(SeededTable& seeded, const Value& widths,
                                              const std::string& story_key, std::uint64_t table_number,
                                              const std::optional<std::string>& block_id, crdt::ValueArena& values) {
  const std::span<const Value> grid_widths =
      widths.is_array() ? std::span<const Value>(widths.as_array().data(), widths.as_array().size()) : std::span<const Value>();
  auto [grid, grid_slots] = values.array(grid_widths.size());
  for (std::size_t i = 0; i < grid_widths.size(); ++i) {
    auto width = edit::json_to_any_without_nulls(grid_widths[i], values);
    if (!width) return std::nullopt;
    grid_slots[i] = std::move(*width);
  }
  auto rows = held_table_properties(seeded.rows, story_key, table_number, values);
  if (!rows) return std::nullopt;
  auto properties = edit::json_to_any_without_nulls(seeded.attributes, values);
  if (!properties) return std::nullopt;
  HeldEntries payload;
  payload.reserve(4);
  if (block_id) payload.emplace_back(values.key("blockId"), values.text(*block_id));
  payload.emplace_back(values.key("grid"), std::move(grid));
  payload.emplace_back(values.key("rows"), std::move(*rows));
  payload.emplace_back(values.key("tblPr"), std::move(*properties));
  return payload;
}

// Lets go of the JSON attribute maps a held payload was built from, before the cells are seeded.
void release_table_attributes(SeededTable& seeded) {
  seeded.attributes = Object();
  for (SeededTableRow& row : seeded.rows) {
    row.attributes = Object();
    for (SeededTableCell& cell : row.cells) cell.attributes = Object();
  }
}

void seed_table_branch(StoryWalk& walk, const Value& table, std::size_t index, const std::string& id) {
  Seeder& seeder = walk.seeder;
  const TableGrid grid = table_grid(table);  // made once for the visible cells and the rows
  const auto visible = visible_cell_indices(table, grid);
  seeder.seed_tables.table_layouts.insert_or_assign(id, table_layout(table, id, visible));
  const std::uint64_t table_number = walk.counters.tables - 1;

  SeededTable seeded =
      seed_table_block(table, seeder.style_context, opt_ptr(seeder.theme), seeder.compatibility_mode, seeder.values, &grid);
  Value widths = take_column_widths(seeded);
  std::optional<std::string> block_id;
  if (auto noted = walk.field_result_tables.find(index); noted != walk.field_result_tables.end()) {
    block_id = std::move(noted->second);
    walk.field_result_tables.erase(noted);
  }
  std::optional<HeldEntries> held;
  if (seeder.values != nullptr)
    held = held_table_payload(seeded, widths, walk.story_key, table_number, block_id, *seeder.values);
  if (held) {
    walk.story().items.push_back(held_embed_item("table", std::move(*held)));
    release_table_attributes(seeded);
  } else {
    if (seeder.values != nullptr) {
      // Seeded again in the JSON form alone, whose conversion refuses what the document cannot hold.
      seeded = seed_table_block(table, seeder.style_context, opt_ptr(seeder.theme), seeder.compatibility_mode, nullptr, &grid);
      widths = take_column_widths(seeded);
    }
    push_embed(walk, "table", table_payload(seeded, widths, walk.story_key, table_number, block_id));
  }

  std::optional<Value> saved = std::move(seeder.style_context.paragraph_overlay);
  seeder.style_context.paragraph_overlay.reset();
  // The table's own path, found once: adding the cells' paths keeps it where it is.
  const auto table_path = seeder.story_paths.find(walk.story_key);
  const SourcePath* path = table_path != seeder.story_paths.end() ? &table_path->second : nullptr;
  for (std::size_t r = 0; r < seeded.rows.size(); ++r) {
    for (std::size_t k = 0; k < seeded.rows[r].cells.size(); ++k) {
      SeededTableCell& cell = seeded.rows[r].cells[k];
      seeder.style_context.paragraph_overlay = std::move(cell.paragraph_formatting);
      const std::string cell_key = walk.story_key + ":t" + std::to_string(table_number) + ":r" + std::to_string(r) + "c" +
                                   std::to_string(k);
      if (path != nullptr && r < visible.size() && k < visible[r].size()) {
        SourcePath cell_path;
        cell_path.reserve(path->size() + 3);  // the table's path and the three steps below
        cell_path.assign(path->begin(), path->end());
        cell_path.push_back(BlockStep{static_cast<std::uint32_t>(index)});
        cell_path.push_back(RowStep{static_cast<std::uint32_t>(r)});
        cell_path.push_back(CellStep{static_cast<std::uint32_t>(visible[r][k])});
        seeder.story_paths.insert_or_assign(cell_key, std::move(cell_path));
      }
      seed_block(seeder, cell_key, cell.content, SeedBlockOptions{});
    }
  }
  seeder.style_context.paragraph_overlay = std::move(saved);
}

void seed_control_branch(StoryWalk& walk, const Value& block, std::size_t index, const std::string& id) {
  Seeder& seeder = walk.seeder;
  static const Value kNull;
  const Value* properties = block.find("properties");
  Object payload = seed_content_control_properties(properties != nullptr ? *properties : kNull, seeder.texts());
  payload.insert_or_assign("story", Value(id));
  push_embed(walk, "blockSdt", std::move(payload));
  if (auto path = seeder.story_paths.find(walk.story_key); path != seeder.story_paths.end()) {
    SourcePath control_path = path->second;
    control_path.push_back(BlockStep{static_cast<std::uint32_t>(index)});
    control_path.push_back(SdtContentStep{});
    seeder.story_paths.insert_or_assign(id, std::move(control_path));
  }
  SeedBlockOptions nested;
  nested.emit_break_embeds = walk.options.emit_break_embeds;
  seed_block(seeder, id, array_member(block, "content"), nested);
}

void collect_comment_ranges(StoryRecord& story) {
  // Each comment's set by its id, so that a story of many comments finds a set without a scan.
  std::unordered_map<std::string, std::size_t> set_of;
  for (std::size_t i = 0; i < story.comment_ranges.size(); ++i) set_of.try_emplace(story.comment_ranges[i].comment_id, i);
  std::uint32_t offset = 0;
  for (const StoryItem& item : story.items) {
    const std::uint32_t end = offset + units_of(item);
    // Comment "0" is a real comment (numbering starts at 0), so its ranges are kept too.
    if (item.comment) {
      auto [slot, added] = set_of.try_emplace(*item.comment, story.comment_ranges.size());
      if (added) story.comment_ranges.push_back({*item.comment, {}});
      CommentRangeSet& set = story.comment_ranges[slot->second];
      if (!set.ranges.empty() && set.ranges.back().second == offset)
        set.ranges.back().second = end;
      else
        set.ranges.emplace_back(offset, end);
    }
    offset = end;
  }
}

// What a block of a story holding raw XML blocks counts as; `has_id` is whether seed_block_id
// gives it an id.
RawBlockKind raw_block_kind(const Value& block, bool has_id) {
  if (!has_id) return RawBlockKind::RawXml;
  const Value* para_id = string_member(&block, "paraId");
  return type_is(block, "paragraph") && para_id != nullptr && !para_id->as_string().empty()
             ? RawBlockKind::SourceParagraph
             : RawBlockKind::Other;
}

// The kinds and ids of the blocks before `end`, noted once the story is found to hold a raw XML
// block there: a story without one, as nearly every story is, notes none. The ids are made again
// from counters started afresh, as seed_block made them.
void note_earlier_blocks(StoryWalk& walk, std::size_t end) {
  BlockCounters counters;
  walk.kinds.reserve(walk.blocks.size());
  walk.ids.reserve(walk.blocks.size());
  for (std::size_t index = 0; index < end; ++index) {
    std::optional<std::string> id = seed_block_id(walk.blocks[index], walk.story_key, counters);
    walk.kinds.push_back(raw_block_kind(walk.blocks[index], id.has_value()));
    walk.ids.push_back(std::move(id));
  }
}

// Up to this many items a story is sized from its blocks at once: mostly a table cell's story,
// which doubling would allocate three or four times. A longer story grows by doubling, as room
// estimated past the items it gets would be held through the whole seeding.
constexpr std::size_t kSizedStoryItems = 32;

// The items a story of `blocks` mostly gets, one for each node of a paragraph's content and one
// for its mark, one embed for any other block (and the mark of the paragraph an empty story
// gets); none past kSizedStoryItems.
std::size_t small_story_items(std::span<const Value> blocks) {
  std::size_t count = 0;
  for (const Value& block : blocks) {
    count += 1 + (type_is(block, "paragraph") ? array_member(block, "content").size() : 0);
    if (count > kSizedStoryItems) return 0;
  }
  return std::max<std::size_t>(count, 1);
}

}  // namespace

void seed_block(Seeder& seeder, const std::string& story_key, std::span<const Value> blocks, SeedBlockOptions options) {
  seeder.story_records.push_back(StoryRecord{story_key, {}, {}, 0, 0});
  if (const std::size_t items = small_story_items(blocks)) seeder.story_records.back().items.reserve(items);
  static const Value kSyntheticParagraph = [] {
    Object paragraph;
    paragraph.insert_or_assign("content", Value(json::Array()));
    paragraph.insert_or_assign("type", Value("paragraph"));
    return Value(std::move(paragraph));
  }();
  const bool synthetic = blocks.empty();
  const std::span<const Value> walked = synthetic ? std::span(&kSyntheticParagraph, 1) : blocks;
  StoryWalk walk{seeder, story_key, walked, options, seeder.story_records.size() - 1};

  enum class Last : std::uint8_t { None, Paragraph, Container };
  Last last = Last::None;
  for (std::size_t index = 0; index < walked.size(); ++index) {
    const Value& block = walked[index];
    const std::optional<std::string> id = seed_block_id(block, story_key, walk.counters);
    if (!id && !walk.has_raw) {
      note_earlier_blocks(walk, index);
      walk.has_raw = true;
    }
    if (walk.has_raw) {
      walk.kinds.push_back(raw_block_kind(block, id.has_value()));
      walk.ids.push_back(id);
    }
    if (!id) {
      seed_raw_block(walk, block, index);
      continue;
    }
    if (type_is(block, "paragraph")) {
      seed_paragraph_block(walk, block, index, *id, synthetic);
      last = Last::Paragraph;
    } else if (type_is(block, "table")) {
      seed_table_branch(walk, block, index, *id);
      last = Last::Container;
    } else {
      seed_control_branch(walk, block, index, *id);
      last = Last::Container;
    }
  }

  if (walk.has_raw) {
    seeder.raw_block_kinds.insert_or_assign(story_key, std::move(walk.kinds));
    seeder.seed_tables.block_ids.insert_or_assign(story_key, std::move(walk.ids));
  }
  if (options.close_with_paragraph && last == Last::Container) {
    walk.sources().push_back(std::nullopt);
    const std::string id = story_key + ":p" + std::to_string(walk.counters.paragraphs);
    Object attributes;
    attributes.insert_or_assign("hangingIndent", Value(false));
    attributes.insert_or_assign("paraId", Value(id));
    attributes.insert_or_assign("paraOrigin", Value("synthetic"));
    push_embed(walk, "pilcrow", std::move(attributes));
    seeder.paragraph_records.push_back({seeder.root_story, id, std::nullopt, std::nullopt, false});
  }
  if (options.collect_comment_ranges) collect_comment_ranges(walk.story());
}

}  // namespace qo::seed
