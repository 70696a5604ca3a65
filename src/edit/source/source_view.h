#pragma once
// The opened package as exports and content-control reads see it: the stories of a copy of the
// document model, seeded, and everything else they need from the package (story index,
// relationships, comments, notes, numbering, settings, styles, source XML of raw blocks and
// comments, part digests, the package's own content controls). Built once per call, read-only
// afterwards; the read session keeps its `SourceRecord` in the editing document.
#include <cstdint>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/json/value.h"
#include "edit/crdt/ids.h"
#include "edit/seed/seeder.h"
#include "edit/seed/seeding_helpers.h"
#include "edit/seed/story_chunks.h"
#include "edit/source/comment_write_set.h"
#include "edit/source/inventory/control_records.h"
#include "edit/source/inventory/table_controls.h"
#include "edit/source/package_reads.h"
#include "edit/source/scan/raw_control.h"
#include "edit/source/story_keys.h"
#include "edit/source/story_parts.h"
#include "edit/structured/anchor.h"
#include "edit/structured/walk/heading_outline.h"
#include "model/json/document/parsed_docx_read_back.h"
#include "model/numbering.h"
#include "model/parsed_docx.h"
#include "model/relationship.h"

namespace qo::source {

using SourceStyles = seed::SeedStyleContext;

struct TypeIdentityHash {
  std::size_t operator()(const crdt::TypeIdentity& identity) const noexcept;
};

// The content summary of each control of the editing document matched with package controls,
// by the identity of the control's map; set at most once.
class EmbedControlContent {
 public:
  using Map = std::unordered_map<crdt::TypeIdentity, ControlContentSummary, TypeIdentityHash>;
  // False, and the map dropped, when it was set before.
  bool set(Map map);
  // None until set; the map never changes once set.
  const Map* get() const;

 private:
  mutable std::mutex mutex_;
  std::optional<Map> map_;
};

// The part of the view the read session keeps in the editing document. The story index
// (`main_part`, `story_entries`, `story_positions`) is its base, so story keys resolve against
// the record itself.
struct SourceRecord : StoryIndex {
  std::vector<seed::SourceComment> comments;
  seed::SeedTables seed_tables;  // their positions resolved by the read session
  std::vector<std::string> warnings;
  std::optional<json::Value> final_section_properties;
  std::optional<json::Value> settings;
  // From part name to its relationship targets: the main part's from the model, those of the
  // other story parts from the package.
  std::unordered_map<std::string, RelationshipTargets> part_relationships;
  model::NumberingDefinitions numbering;
  std::uint64_t footnote_separator_count = 0;
  std::uint64_t endnote_separator_count = 0;
  std::unordered_set<std::string> seeded_texts;  // comment ids of the seeded stories' ranges
  SourceStyles styles;
  // Paragraph and run pairs of tracked run formatting, taken from the seeding.
  std::unordered_set<std::pair<std::string, std::string>, seed::PairHash> property_change_paragraphs;
  // True when built with story parts: markers are placed inside paragraphs.
  bool in_paragraph_placement = false;

  // Filled by the source stories and the control inventory; empty without story parts.
  std::unordered_map<std::string, std::vector<std::optional<structured::Anchor>>> raw_block_anchors;
  std::unordered_map<std::string, structured::Anchor> comment_anchors;
  std::vector<RawControl> raw_controls;
  // Controls around rows and cells of the seeded tables, by the table's key ("body:t0").
  std::unordered_map<std::string, std::vector<TableControl>> table_controls;
  std::uint64_t unlocated_control_sources = 0;
  std::vector<structured::Anchor> unheld_control_anchors;
  std::uint64_t unheld_control_count = 0;
  ControlGroupMap<std::vector<SourceControlRecord>> ambiguous_control_groups;
  std::optional<ControlGroupMap<ControlContentSummary>> control_content;  // absent until inventoried

  // Replaced by the read session.
  std::shared_ptr<CommentWriteSet> comment_writes = std::make_shared<CommentWriteSet>();
  EmbedControlContent embed_control_content;
};

// A seeded header, footer or note story: its key, its kind and its relationship id or note id.
struct StorySource {
  std::string key;
  StoryKind kind = StoryKind::Header;
  std::string source_id;
  friend bool operator==(const StorySource&, const StorySource&) = default;
};

struct SourceView {
  seed::Seeder seeding{seed::SeedStyleContext{}};  // its story records and canonical texts alone
  std::vector<StorySource> story_sources;
  std::vector<model::RelationshipEntry> relationship_entries;
  std::shared_ptr<SourceRecord> source = std::make_shared<SourceRecord>();
  seed::FontSet fonts;
};

// Consumes the model copy. Fails only when the model's JSON form is too large, cannot be read
// back, or has no "package". With `FontNames::Skip` the view's fonts stay empty. Given `values`,
// the value arena of the editing document the view's stories are written into, paragraph marks
// are built there (see Seeder::values).
std::expected<SourceView, model::ReadBackError> build_source_view(
    model::ParsedDocx document, std::optional<StoryParts> story_parts,
    seed::FontNames font_names = seed::FontNames::Collect, crdt::ValueArena* values = nullptr);

// Block content controls by (part, normalized properties XML).
using ControlPropertyCounts = ControlGroupMap<std::uint64_t>;

// The block content controls of the seeded stories by their part and normalized properties. A
// header or footer part read by several stories counts once, under the first story reaching it.
ControlPropertyCounts count_seeded_control_properties(const seed::Seeder& seeding, const SourceRecord& record);

// The record's style sheet as the heading rule reads it.
structured::OutlineStyleSheet outline_style_sheet(const SourceStyles& styles);

// Counts every control nested in a seeded control's "content" array under `part`.
void count_nested_control_properties(const json::Value& content, const std::string& part,
                                     ControlPropertyCounts& counts);

}  // namespace qo::source
