/*
 * Matches the model's raw blocks and comments to XML elements of the package parts, and gathers
 * those parts' content controls, writing all results into one SourceRecord. read_source_stories
 * groups the raw blocks by the part that holds their story; read_group then parses a group's part
 * and hands the tree to the steps that anchor comments, locate blocks and scan for controls.
 * Positions are paths of ordinals from the part's root that count element children alone, so text
 * between elements does not shift them. Within a part, blocks are located before the inventory
 * gets its controls, because the inventory also takes the paths those blocks filled in.
 * Reconciling the inventory with the given counts has to wait for the last part.
 */
#include "edit/source/stories/source_stories.h"

#include <algorithm>
#include <map>
#include <set>
#include <variant>

#include "common/sha256.h"
#include "common/white_space.h"
#include "edit/source/inventory/control_inventory.h"
#include "edit/source/scan/scanners.h"
#include "common/ascii.h"
#include "package/reader/content/element_searches.h"
#include "package/reader/parts/part_paths.h"
#include "package/reader/parts/relationships_reader.h"
#include "package/parse_budget.h"
#include "package/parse_limits.h"
#include "xml/xml_names.h"
#include "xml/xml_reader.h"

namespace qo::source {

namespace {

constexpr std::string_view kCommentsPart = "word/comments.xml";

// Package entries by lower-cased name; the first entry in package order keeps a name.
class EntryIndex {
 public:
  explicit EntryIndex(std::span<const reader::PackageEntry* const> entries) {
    for (const reader::PackageEntry* entry : entries) by_name_.try_emplace(ascii_lower(entry->name), entry);
  }
  const reader::PackageEntry* find(std::string_view name) const {
    auto found = by_name_.find(ascii_lower(name));
    return found != by_name_.end() ? found->second : nullptr;
  }

 private:
  // The entries are borrowed, so the package's entries must outlive the index.
  std::unordered_map<std::string, const reader::PackageEntry*> by_name_;
};

std::string_view bytes_of(const reader::PackageEntry& entry) { return reader::entry_text(entry); }

// Every read gets the default limits and a budget of its own.
xml::XmlParseResult parse_with_default_limits(std::string_view bytes, std::string_view name) {
  static const package::ParseLimits defaults{};
  package::ParseBudget budget(defaults);
  // What one part uses up is charged to this call's budget, so a large part leaves the allowance
  // of the next one untouched.
  return xml::parse_part_xml(bytes, name, budget);
}

// External targets are kept as written, internal ones are resolved against the part's own path. A
// missing or unreadable relationship part yields an empty map.
RelationshipTargets read_part_relationships(const EntryIndex& index, std::string_view part) {
  RelationshipTargets targets;
  const reader::PackageEntry* rels = index.find(reader::relationships_part_path(part));
  if (rels == nullptr) return targets;
  static const package::ParseLimits defaults{};
  package::ParseBudget budget(defaults);
  auto read = reader::read_relationships(bytes_of(*rels), rels->name, budget);
  if (!read) return targets;
  // For a repeated id the last usable record wins; one whose target does not resolve is skipped
  // and does not displace an earlier one.
  for (const model::Relationship& relationship : read->records()) {
    if (relationship.target_mode == model::TargetMode::External) {
      targets.insert_or_assign(relationship.id, RelationshipTarget{true, relationship.target});
    } else if (auto resolved = reader::resolve_target_path(part, relationship.target)) {
      targets.insert_or_assign(relationship.id, RelationshipTarget{false, std::move(*resolved)});
    }
  }
  return targets;
}

// The raw block's own XML, parsed when it may hold a control.
struct RawNode {
  bool may_hold_controls = false;
  xml::XmlTree tree;
  // Null together with `may_hold_controls` set means the block may have controls that cannot be
  // read, which callers count instead of listing.
  const xml::XmlElement* element = nullptr;  // the root of a usable parse
};

RawNode parse_raw_block(const seed::SeededRawBlock& block) {
  RawNode raw;
  // Blocks of comments are passed over because anchor_comments collects the controls of whole
  // comment bodies; taking them here too would record them twice.
  raw.may_hold_controls = !block.story_key.starts_with("comment:") && contains_sdt_content(block.xml);
  if (!raw.may_hold_controls) return raw;
  auto parsed = parse_with_default_limits(block.xml, "raw-block.xml");
  if (parsed && !parsed->empty()) {
    raw.tree = std::move(*parsed);
    // Taken after the move, so that it comes from the tree `raw` owns and not from the local parse
    // result.
    raw.element = raw.tree.root();
  }
  return raw;
}

// The state shared by all groups of one read_source_stories call. It refers to the caller's
// record, index and paths, so it must not outlive that call.
struct StoryReading {
  SourceRecord& record;
  const EntryIndex& entries;
  const StoryPaths& story_paths;
  ControlInventory inventory;
  std::set<std::string> held_parts;     // the main part and the story index's parts
  std::set<std::string> control_parts;  // those and the two notes parts
};

// Controls of a raw block that could not be tied to its element: anchored to the story.
void collect_story_anchored_controls(const seed::SeededRawBlock& block, const RawNode& raw, SourceRecord& record) {
  if (!raw.element) {
    ++record.unlocated_control_sources;
    return;
  }
  std::vector<std::uint32_t> path;
  // The path starts empty and the scope names no part, so the recorded positions are relative to
  // the block's own XML and not to a package part.
  collect_raw_controls(*raw.element, "", path, {block.ordinal, block.story_key, std::nullopt}, std::nullopt,
                       record.raw_controls);
}

// Yields up to three independent results: the block's controls, its path for the inventory, and
// its anchor. Each has its own condition, so a block can contribute its path and still get no
// anchor.
void locate_raw_block(const seed::SeededRawBlock& block, std::string_view part, std::string_view digest,
                      const xml::XmlElement& root, ContainerIndexes& indexes, RawBlockPathSet& paths,
                      SourceRecord& record) {
  const RawNode raw = parse_raw_block(block);
  std::optional<LocatedBlock> located = locate_block_path(block.path, root, indexes);
  if (!located) {
    if (raw.may_hold_controls) collect_story_anchored_controls(block, raw, record);
    return;
  }
  if (raw.may_hold_controls) {
    if (!raw.element) {
      ++record.unlocated_control_sources;
    } else if (xml_elements_equal(*raw.element, *located->element)) {
      // Starting from the block's own path makes the control paths run from the part's root.
      std::vector<std::uint32_t> path = located->path;
      collect_raw_controls(*located->element, "", path,
                           {block.ordinal, block.story_key, RawControlScope::PartOfSource{std::string(part), std::string(digest)}},
                           std::nullopt, record.raw_controls);
    } else {
      collect_story_anchored_controls(block, raw, record);
    }
  }
  // The path is noted even when the XML differs, since the block still occupies this place when
  // the part's controls are added to the inventory.
  if (!block.story_key.starts_with("comment:")) paths.insert(located->path);
  std::string written;
  located->element->write_xml(written);
  // The anchor asks for more than equal trees: the located element, written out again, must match
  // the block's XML byte for byte.
  if (written != block.xml) return;
  auto& anchors = record.raw_block_anchors[block.story_key];
  // The list is indexed by block ordinal. If ordinal 3 comes first, the list grows to 4 places,
  // and places 0 to 2 keep their default value unless their own blocks are anchored.
  if (anchors.size() <= block.ordinal) anchors.resize(block.ordinal + 1);
  anchors[block.ordinal] = structured::Anchor{structured::SourcePartAnchor{std::string(part), std::string(digest), located->path}};
}

void anchor_comments(const xml::XmlElement& root, std::string_view digest, SourceRecord& record) {
  // The views point into `record.comments`, which must stay unchanged while the set is in use.
  std::unordered_set<std::string_view> model_ids;
  for (const seed::SourceComment& comment : record.comments) model_ids.insert(comment.id);
  std::uint32_t ordinal = 0;
  for (const xml::XmlNode& node : root.children) {
    const xml::XmlElement* comment = node.as_element();
    if (comment == nullptr) continue;
    // Counted before the filters below, so skipped elements still take a number. With the children
    // comment, other element, comment, the second comment gets ordinal 2.
    const std::uint32_t i = ordinal++;
    if (!xml::qname_matches(comment->name, "w", "comment")) continue;
    const auto raw_id = comment->attr("w", "id");
    if (!raw_id) continue;
    const std::string id(trim_white_space(*raw_id));
    // Only ids the model knows are anchored, and of several comments with the same id the first
    // one is.
    if (!model_ids.contains(id) || record.comment_anchors.contains(id)) continue;
    record.comment_anchors.emplace(id, structured::Anchor{structured::SourcePartAnchor{std::string(kCommentsPart), std::string(digest), {i}}});
    const RawControlScope scope{std::nullopt, "comment:" + id,
                                RawControlScope::PartOfSource{std::string(kCommentsPart), std::string(digest)}};
    std::uint32_t j = 0;
    for (const xml::XmlNode& body_node : comment->children) {
      const xml::XmlElement* child = body_node.as_element();
      if (child == nullptr) continue;
      // The path runs from the root of the comments part: the second element child of the comment
      // at ordinal 2 gets {2, 1}.
      std::vector<std::uint32_t> path = {i, j++};
      collect_raw_controls(*child, "comment", path, scope, std::nullopt, record.raw_controls);
    }
  }
}

// The seeded tables of `part` by key, each with the path of its element: that of any of its
// cells without the row and cell steps.
std::map<std::string, seed::SourcePath> table_paths_of(const StoryPaths& story_paths, const SourceRecord& record,
                                                       const std::string& part) {
  std::map<std::string, seed::SourcePath> tables;
  for (const auto& [key, path] : story_paths) {
    // The last ":r" is the cut, so "hf:rId5:t0:r1c2" would give "hf:rId5:t0". A key such as
    // "hf:rId5" contains ":r" as well, which is why the path must also end in a row step and a
    // cell step.
    const std::size_t cut = key.rfind(":r");
    if (cut == std::string::npos || path.size() < 2 || !std::holds_alternative<seed::CellStep>(path.back()) ||
        !std::holds_alternative<seed::RowStep>(path[path.size() - 2]))
      continue;
    std::string table = key.substr(0, cut);
    // A table turns up once for each of its cells; the first one met is enough, as they all share
    // the steps that lead to the table.
    if (tables.contains(table) || story_source_part(record, table) != part) continue;
    // Body, block 3, row 1, cell 2 becomes body, block 3. The size check above makes dropping two
    // steps valid.
    tables.emplace(std::move(table), seed::SourcePath(path.begin(), path.end() - 2));
  }
  return tables;
}

// Records under their table's key the controls around rows and cells of the seeded tables of
// `part`, when any control of the part may be one; returns their paths.
TableControlPaths find_part_table_controls(const std::string& part, std::string_view digest,
                                           const xml::XmlElement& root, const std::vector<ControlContentScan>& scans,
                                           ContainerIndexes& indexes, StoryReading& reading) {
  TableControlPaths found;
  // Settled from the scans first, so that parts without such controls skip the walk over all story
  // paths.
  const bool may_hold = std::ranges::any_of(
      scans, [](const ControlContentScan& scan) { return may_wrap_rows_or_cells(*scan.element); });
  if (!may_hold) return found;
  const AnchorPart anchor_part{part, std::string(digest)};
  for (const auto& [table, path] : table_paths_of(reading.story_paths, reading.record, part)) {
    std::optional<LocatedBlock> located = locate_block_path(path, root, indexes);
    if (!located) continue;
    std::vector<TableControl> controls;
    find_table_controls(*located->element, located->path, anchor_part, controls);
    if (controls.empty()) continue;
    // The paths are copied out before the list is moved into the record.
    for (const TableControl& control : controls)
      found.insert(std::get<structured::SourcePartAnchor>(control.anchor.place).path);
    reading.record.table_controls.insert_or_assign(table, std::move(controls));
  }
  return found;
}

// Without a tree of the part there is nothing to locate in, so controls are read from the blocks'
// own XML and anchored to the story, or counted if that cannot be parsed either.
void read_unreadable_group(const std::vector<seed::SeededRawBlock>& blocks, SourceRecord& record) {
  for (const seed::SeededRawBlock& block : blocks) {
    const RawNode raw = parse_raw_block(block);
    if (raw.may_hold_controls) collect_story_anchored_controls(block, raw, record);
  }
}

void read_group(const std::string& part, const std::vector<seed::SeededRawBlock>& blocks, StoryReading& reading) {
  const reader::PackageEntry* entry = reading.entries.find(part);
  if (entry == nullptr) return read_unreadable_group(blocks, reading.record);
  auto parsed = parse_with_default_limits(bytes_of(*entry), part);
  if (!parsed) return read_unreadable_group(blocks, reading.record);
  // Computed from the entry's stored bytes, not from the parsed tree, and put beside the part name
  // in the anchors made for this part.
  const std::string digest = sha256_hex(bytes_of(*entry));
  if (parsed->empty()) return;
  const xml::XmlElement* root = parsed->front().as_element();
  if (root == nullptr) return;
  if (part == kCommentsPart) anchor_comments(*root, digest, reading.record);
  // Both are local to the part: the indexes are keyed by element addresses and the paths count
  // from this root, so neither has meaning for another tree.
  ContainerIndexes indexes;
  RawBlockPathSet paths;
  for (const seed::SeededRawBlock& block : blocks)
    locate_raw_block(block, part, digest, *root, indexes, paths, reading.record);
  if (reading.control_parts.contains(part)) {
    std::vector<ControlContentScan> scans = scan_part_controls(*root);
    // Must run before `scans` is moved into the inventory on the next statement.
    const TableControlPaths table_controls = find_part_table_controls(part, digest, *root, scans, indexes, reading);
    // The last argument is false for a notes part that no story entry names; such a part is
    // scanned for controls all the same.
    reading.inventory.add_part(part, digest, std::move(scans), paths, table_controls, reading.held_parts.contains(part));
  }
}

const xml::XmlElement* element_child_at(const xml::XmlElement& parent, std::uint32_t ordinal) {
  for (const xml::XmlNode& node : parent.children) {
    // The ordinal is decremented only for elements, because the null test comes first. Among text,
    // a, text, b, ordinal 1 finds b.
    const xml::XmlElement* child = node.as_element();
    if (child != nullptr && ordinal-- == 0) return child;
  }
  return nullptr;
}

// True when the cell found below `row` is wrapped in a control around it alone, which the
// readers keep as the cell's only block: the first control on the way down is that control.
bool is_wrapped_cell(const xml::XmlElement& row, const reader::LocatedElement& cell) {
  if (cell.path.size() < 2) return false;  // a cell directly in its row
  const xml::XmlElement* at = &row;
  // A path such as {1, 1, 0} may lead through a control and its content to the cell. The first
  // control met decides: if it holds more than this one cell the answer is false, even when a
  // further control inside it wraps the cell alone.
  for (std::uint32_t ordinal : cell.path) {
    at = element_child_at(*at, ordinal);
    // Reaching the cell without passing a control means that its wrappers are of another kind.
    if (at == nullptr || at == cell.element) return false;
    if (xml::local_name(at->name) == "sdt") return reader::single_wrapped_cell(*at) == cell.element;
  }
  return false;
}

}  // namespace

std::optional<ContainerIndexes::Found> ContainerIndexes::find_named_child(const xml::XmlElement& container,
                                                                          std::string_view name,
                                                                          std::optional<std::string_view> id) {
  // Keys: the local name, then "\x01" and the trimmed id, or "\x00" for the name alone.
  auto [index, fresh] = children_.try_emplace(&container);
  // The container is walked once, on its first lookup, and later changes to its children would not
  // be seen.
  if (fresh) {
    std::uint32_t ordinal = 0;
    for (const xml::XmlNode& node : container.children) {
      const xml::XmlElement* child = node.as_element();
      if (child == nullptr) continue;
      const Found found{ordinal++, child};
      std::string key(xml::local_name(child->name));
      // try_emplace keeps the first child for a key. A footnote with id 2 is stored under its name
      // alone, unless an earlier footnote took that key, and under its name with id 2. The zero
      // byte is built as a one-character string because a "\0" literal would append nothing.
      index->second.try_emplace(key + std::string(1, '\0'), found);
      if (auto child_id = child->attr("w", "id"))
        index->second.try_emplace(key + "\x01" + std::string(trim_white_space(*child_id)), found);
    }
  }
  // Only the stored ids were trimmed; the wanted id is compared as given.
  std::string key(name);
  if (id)
    key += "\x01" + std::string(*id);
  else
    key += std::string(1, '\0');
  auto found = index->second.find(key);
  if (found == index->second.end()) return std::nullopt;
  return found->second;
}

const std::vector<reader::LocatedElement>& ContainerIndexes::located(const xml::XmlElement& container, ListKind kind) {
  // The enum value is the array index, so a new ListKind also needs a larger `lists_` and a case
  // in the switch.
  auto& lists = lists_[static_cast<int>(kind)];
  // References to values of an unordered_map survive rehashing, so a returned list stays valid
  // while other containers are added.
  auto [list, fresh] = lists.try_emplace(&container);
  if (fresh) {
    switch (kind) {
      case ListKind::Blocks: list->second = reader::collect_block_paths(container); break;
      case ListKind::Rows: list->second = reader::find_elements_through_containers(container, "tr"); break;
      case ListKind::Cells: list->second = reader::find_elements_through_containers(container, "tc"); break;
    }
  }
  return list->second;
}

std::optional<LocatedBlock> locate_block_path(const seed::SourcePath& steps, const xml::XmlElement& root,
                                              ContainerIndexes& indexes) {
  // With no steps at all the result is the root itself with an empty path.
  LocatedBlock at{&root, {}};
  // A cell wrapped in a control around it holds that control as its only block in the model,
  // with the cell's own blocks as the control's content: that block and its content are the
  // cell itself.
  enum class CellControl : std::uint8_t { None, AtCell, AtControl } cell_control = CellControl::None;
  for (const seed::RawBlockStep& step : steps) {
    // For the steps cell, block 0, control content, block 2 on a wrapped cell, block 0 and the
    // content step are consumed without moving, and block 2 is then looked up in the cell itself.
    // If the steps end at block 0, the cell is the result.
    if (cell_control == CellControl::AtCell) {
      const auto* block = std::get_if<seed::BlockStep>(&step);
      // Any step other than block 0 drops the special state and is resolved from the cell in the
      // usual way below.
      cell_control = block != nullptr && block->index == 0 ? CellControl::AtControl : CellControl::None;
      if (cell_control == CellControl::AtControl) continue;
    } else if (cell_control == CellControl::AtControl) {
      // The control's only way down is its content, so another step here cannot be followed.
      if (!std::holds_alternative<seed::SdtContentStep>(step)) return std::nullopt;
      cell_control = CellControl::None;
      continue;
    }
    std::optional<ContainerIndexes::Found> child;
    const reader::LocatedElement* listed = nullptr;
    auto from_list = [&](ContainerIndexes::ListKind kind, std::uint64_t index) {
      const auto& list = indexes.located(*at.element, kind);
      // An index past the end leaves `listed` null, which ends the search with no result further
      // down.
      if (index < list.size()) listed = &list[index];
    };
    if (std::holds_alternative<seed::BodyStep>(step)) {
      child = indexes.find_named_child(*at.element, "body", std::nullopt);
    } else if (const auto* named = std::get_if<seed::ChildStep>(&step)) {
      child = indexes.find_named_child(*at.element, named->name, named->id);
    } else if (const auto* comment = std::get_if<seed::CommentStep>(&step)) {
      child = indexes.find_named_child(*at.element, "comment", comment->id);
    } else if (std::holds_alternative<seed::SdtContentStep>(step)) {
      child = indexes.find_named_child(*at.element, "sdtContent", std::nullopt);
    } else if (const auto* block = std::get_if<seed::BlockStep>(&step)) {
      from_list(ContainerIndexes::ListKind::Blocks, block->index);
    } else if (const auto* row = std::get_if<seed::RowStep>(&step)) {
      from_list(ContainerIndexes::ListKind::Rows, row->index);
    } else if (const auto* cell = std::get_if<seed::CellStep>(&step)) {
      from_list(ContainerIndexes::ListKind::Cells, cell->index);
      // Asked while `at.element` is still the row, since the cell's listed path counts from there.
      if (listed != nullptr && is_wrapped_cell(*at.element, *listed)) cell_control = CellControl::AtCell;
    }
    if (child) {
      at.element = child->element;
      at.path.push_back(child->ordinal);
    } else if (listed != nullptr) {
      at.element = listed->element;
      // A listed element may lie several levels down through wrappers, so its whole path is
      // appended: {0, 4} and {1, 1, 0} give {0, 4, 1, 1, 0}.
      at.path.insert(at.path.end(), listed->path.begin(), listed->path.end());
    } else {
      return std::nullopt;
    }
  }
  return at;
}

bool contains_content_control(const json::Value& value) {
  // An explicit stack takes the place of recursion, so deeply nested values do not use up the call
  // stack.
  std::vector<const json::Value*> pending = {&value};
  while (!pending.empty()) {
    const json::Value* at = pending.back();
    pending.pop_back();
    if (at->is_array()) {
      for (const json::Value& item : at->as_array()) pending.push_back(&item);
    } else if (at->is_object()) {
      const json::Value* type = at->find("type");
      if (type != nullptr && type->is_string() && (type->as_string() == "blockSdt" || type->as_string() == "inlineSdt"))
        return true;
      for (const auto& member : at->as_object()) pending.push_back(&member.second);
    }
  }
  return false;
}

void read_source_stories(SourceRecord& record, const std::vector<reader::PackageEntry>& entries,
                         std::vector<seed::SeededRawBlock> comment_raw_blocks, const ControlPropertyCounts& counts,
                         const StoryPaths& story_paths) {
  // Only pointers are gathered, so the entries' bytes are not copied.
  std::vector<const reader::PackageEntry*> borrowed;
  borrowed.reserve(entries.size());
  for (const reader::PackageEntry& entry : entries) borrowed.push_back(&entry);
  read_source_stories(record, borrowed, std::move(comment_raw_blocks), counts, story_paths);
}

void read_source_stories(SourceRecord& record, std::span<const reader::PackageEntry* const> entries,
                         std::vector<seed::SeededRawBlock> comment_raw_blocks, const ControlPropertyCounts& counts,
                         const StoryPaths& story_paths) {
  const EntryIndex index(entries);
  std::vector<std::string> relationship_parts;
  for (const StoryEntry& entry : record.story_entries)
    if (entry.part) relationship_parts.push_back(*entry.part);
  for (std::string_view fixed : {"word/footnotes.xml", "word/endnotes.xml", "word/comments.xml"})
    relationship_parts.emplace_back(fixed);
  for (const std::string& part : relationship_parts) {
    // A map already in the record is kept, which also takes care of repeated names in the list. A
    // part absent from the package gets no map, while one without readable relationships gets an
    // empty one.
    if (record.part_relationships.contains(part) || index.find(part) == nullptr) continue;
    record.part_relationships.emplace(part, read_part_relationships(index, part));
  }

  // Groups by exact part name, read in byte order of the names.
  std::map<std::string, std::vector<seed::SeededRawBlock>> groups;
  // Leaves the record's own list empty, since the blocks are moved into the groups below.
  std::vector<seed::SeededRawBlock> raw_blocks = std::exchange(record.seed_tables.raw_blocks, {});
  // Within a group the seeding's blocks come before those of the comments. A block whose story
  // resolves to no part joins no group.
  for (std::vector<seed::SeededRawBlock>* list : {&raw_blocks, &comment_raw_blocks})
    for (seed::SeededRawBlock& block : *list)
      if (auto part = story_source_part(record, block.story_key)) groups[*part].push_back(std::move(block));
  // The comments part has to be read for its anchors even when no raw block belongs to it.
  if (!record.comments.empty()) groups.try_emplace(std::string(kCommentsPart));

  StoryReading reading{record, index, story_paths, {}, {}, {}};
  reading.held_parts.insert(record.main_part);
  for (const StoryEntry& entry : record.story_entries)
    if (entry.part) reading.held_parts.insert(*entry.part);
  // Copied only once `held_parts` is complete, as the notes parts added next must not count as
  // held.
  reading.control_parts = reading.held_parts;
  reading.control_parts.insert("word/footnotes.xml");
  reading.control_parts.insert("word/endnotes.xml");
  // The check on the bytes spares a parse of parts without control content. try_emplace leaves a
  // group that already has blocks as it is.
  for (const std::string& part : reading.control_parts)
    if (const reader::PackageEntry* entry = index.find(part); entry != nullptr && contains_sdt_content(bytes_of(*entry)))
      groups.try_emplace(part);

  for (const auto& [part, blocks] : groups) read_group(part, blocks, reading);
  reading.inventory.reconcile(counts, record);

  // A comment left without an anchor had no controls collected from its body, so its content in
  // the model is searched instead.
  for (const seed::SourceComment& comment : record.comments) {
    if (record.comment_anchors.contains(comment.id)) continue;
    for (const json::Value& value : comment.content)
      if (contains_content_control(value)) {
        // Counted once per comment: three controls in one unanchored comment add 1.
        ++record.unlocated_control_sources;
        break;
      }
  }
}

}  // namespace qo::source
