#pragma once
// The state of one seeding run and the records it fills: one story record per seeded story,
// paragraph records, and the side tables that map the seeded stories back to the source package.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "common/json/value.h"
#include "edit/crdt/sticky_position.h"
#include "edit/seed/formatting_overlay.h"
#include "edit/seed/item_formats.h"
#include "edit/seed/story_item.h"
#include "edit/seed/style_context.h"
#include "edit/seed/text_forms.h"

namespace qo::seed {

struct CommentRangeSet {
  std::string comment_id;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;  // UTF-16 [start, end)
  friend bool operator==(const CommentRangeSet&, const CommentRangeSet&) = default;
};

struct StoryRecord {
  std::string key;
  std::vector<StoryItem> items;
  std::vector<CommentRangeSet> comment_ranges;
  // The state of story_utf16_length: items counted so far and their length.
  std::uint64_t counted_items = 0;
  std::uint32_t length = 0;
};

struct ParagraphRecord {
  std::string root_story;
  std::string paragraph_id;
  std::optional<std::string> source_para_id;
  std::optional<std::uint32_t> source_ordinal;
  bool from_blocks = true;
  friend bool operator==(const ParagraphRecord&, const ParagraphRecord&) = default;
};

// Where a story or block lies in the source package.
struct BlockStep { std::uint32_t index; friend bool operator==(const BlockStep&, const BlockStep&) = default; };
struct RowStep { std::uint32_t index; friend bool operator==(const RowStep&, const RowStep&) = default; };
struct CellStep { std::uint32_t index; friend bool operator==(const CellStep&, const CellStep&) = default; };
struct SdtContentStep { friend bool operator==(const SdtContentStep&, const SdtContentStep&) = default; };
struct CommentStep { std::string id; friend bool operator==(const CommentStep&, const CommentStep&) = default; };
struct BodyStep { friend bool operator==(const BodyStep&, const BodyStep&) = default; };
struct ChildStep {
  std::string name;
  std::string id;
  friend bool operator==(const ChildStep&, const ChildStep&) = default;
};
using PathSegment = std::variant<BlockStep, RowStep, CellStep, SdtContentStep, CommentStep, BodyStep, ChildStep>;
using SourcePath = std::vector<PathSegment>;
// The names the source view reads these by.
using RawBlockStep = PathSegment;

enum class VerticalMerge : std::uint8_t { None, Restart, Continue };

struct TableLayoutCell {
  std::optional<std::string> cell_id;  // none for a cell hidden by a vertical merge
  std::uint32_t start_column = 0;
  std::uint32_t span = 1;
  bool visible_content = false;
  VerticalMerge vertical_merge = VerticalMerge::None;
  friend bool operator==(const TableLayoutCell&, const TableLayoutCell&) = default;
};

struct TableLayoutRow {
  std::vector<TableLayoutCell> cells;
  std::uint32_t grid_before = 0;
  std::uint32_t grid_after = 0;
  friend bool operator==(const TableLayoutRow&, const TableLayoutRow&) = default;
};

struct TableLayout {
  std::vector<TableLayoutRow> rows;
  std::uint32_t column_count = 0;
  friend bool operator==(const TableLayout&, const TableLayout&) = default;
};

struct RawBlockRecord {
  std::string story_key;
  SourcePath path;  // the story's path and one block step
  std::string xml;
  std::uint64_t ordinal = 0;  // place among the story's raw XML blocks
  friend bool operator==(const RawBlockRecord&, const RawBlockRecord&) = default;
};

using SeededRawBlock = RawBlockRecord;

struct SeedPosition {
  std::optional<crdt::StickyPosition> sticky;  // filled by position resolution
  std::string story_key;
  std::uint32_t offset = 0;  // UTF-16 units into the story
  friend bool operator==(const SeedPosition&, const SeedPosition&) = default;
};

struct BreakRevision {
  std::optional<std::string> id;
  std::optional<std::string> author;
  std::optional<std::string> date;
  std::uint8_t kind = 0;  // 0 insertion, 1 deletion, 2 moveFrom, 3 moveTo
  friend bool operator==(const BreakRevision&, const BreakRevision&) = default;
};

inline constexpr std::uint8_t kPageBreak = 1;
inline constexpr std::uint8_t kColumnBreak = 2;
inline constexpr std::uint8_t kBreakInField = 2;

struct BreakRecord {
  // UTF-16 offsets through the content of the inline content controls that hold the break,
  // outermost first; none outside controls.
  std::optional<std::vector<std::uint32_t>> control_path;
  std::optional<BreakRevision> revision;
  std::uint64_t item_index = 0;  // the item the break stands before (or its field's or control's embed)
  std::uint8_t break_type = kPageBreak;
  std::uint8_t flags = 0;
  friend bool operator==(const BreakRecord&, const BreakRecord&) = default;
};

struct PlacedAtBreak {
  std::size_t index;  // into SeedTables::break_positions
  friend bool operator==(const PlacedAtBreak&, const PlacedAtBreak&) = default;
};
struct Unplaced { friend bool operator==(const Unplaced&, const Unplaced&) = default; };
struct AtParagraphStart { friend bool operator==(const AtParagraphStart&, const AtParagraphStart&) = default; };
using MarkerPlacement = std::variant<Unplaced, AtParagraphStart, PlacedAtBreak>;

struct MarkerRecord {
  MarkerPlacement placement;
  SeedPosition position;
  std::string paragraph_id;
  std::optional<BreakRecord> break_record;  // none for a raw marker
  std::string marker;                       // a raw marker's text
  bool inside_control = false;
  friend bool operator==(const MarkerRecord&, const MarkerRecord&) = default;
};

struct BreakPosition {
  SeedPosition position;
  std::string paragraph_id;
  friend bool operator==(const BreakPosition&, const BreakPosition&) = default;
};

struct SeedBlockOptions {
  bool emit_break_embeds = false;
  bool close_with_paragraph = false;
  bool collect_comment_ranges = false;
};

// Which paragraphs' marks keep the boundary records of their runs.
enum class RunBoundaryRecords : std::uint8_t {
  Kept,
  // Only a paragraph with a run whose formatting changes are tracked: the read views look at the
  // records for those changes alone, and a record per run would take more room than the text.
  WithPropertyChanges,
};

struct PairHash {
  std::size_t operator()(const std::pair<std::string, std::string>& key) const noexcept {
    const std::size_t first = std::hash<std::string>{}(key.first);
    return first ^ (std::hash<std::string>{}(key.second) + 0x9e3779b97f4a7c15ull + (first << 6) + (first >> 2));
  }
};

// One block of a story that holds raw XML blocks.
enum class RawBlockKind : std::uint8_t { RawXml, SourceParagraph, Other };

struct SeedTables {
  std::vector<MarkerRecord> markers;
  std::vector<RawBlockRecord> raw_blocks;
  std::vector<BreakPosition> break_positions;
  std::unordered_map<std::string, std::vector<std::string>> raw_xml_names;
  std::unordered_map<std::string, std::vector<std::optional<std::string>>> block_ids;
  std::unordered_map<std::string, TableLayout> table_layouts;
  std::unordered_set<std::string> move_keys;
  std::unordered_map<std::string, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>> story_positions;
  std::unordered_set<std::size_t> placed_breaks;
  std::unordered_map<std::string, std::vector<std::optional<std::size_t>>> paragraph_sources;
};

struct Seeder {
  explicit Seeder(SeedStyleContext context) : style_context(std::move(context)) {}

  std::vector<StoryRecord> story_records;
  std::string root_story;
  std::vector<ParagraphRecord> paragraph_records;
  SeedTables seed_tables;
  SeedStyleContext style_context;
  std::optional<json::Value> theme;
  SharedCanonicalTexts canonical_texts = std::make_shared<const CanonicalTexts>();
  std::unordered_map<std::string, std::vector<RawBlockKind>> raw_block_kinds;
  std::unordered_set<std::pair<std::string, std::string>, PairHash> property_change_paragraphs;
  std::unordered_map<std::string, SourcePath> story_paths;
  std::uint8_t compatibility_mode = 12;
  // The value arena of the editing document the story records are written into, if known:
  // paragraph marks are then built there, and the records may go to that document alone.
  crdt::ValueArena* values = nullptr;
  // Applies to paragraph marks built in `values`.
  RunBoundaryRecords run_boundary_records = RunBoundaryRecords::Kept;
  // The style formatting of paragraphs outside a cell overlay, by their style id ("" for none,
  // else the id after a "+"): most paragraphs share a few styles.
  std::map<std::string, StyleFormatting, std::less<>> paragraph_styles;
  ItemFormats item_formats;

  const CanonicalTexts& texts() const { return *canonical_texts; }
  // The resolved style formatting of the paragraph, kept for the paragraphs after it; none when
  // styles are not resolved or a cell's overlay lies under the style.
  const StyleFormatting* paragraph_style(const json::Value& paragraph);
};

// Per-story counters of block ids: paragraphs, tables and other blocks.
struct BlockCounters {
  std::uint64_t paragraphs = 0;
  std::uint64_t tables = 0;
  std::uint64_t others = 0;
};

// The block's id: a paragraph's own paraId (unless marked repeated), else the story key and
// ":p", ":t" or ":sdt" with a counter; none for raw XML.
std::optional<std::string> seed_block_id(const json::Value& block, std::string_view story_key, BlockCounters& counters);
// The story's length in UTF-16 units, counting only the items added since the last call.
std::uint32_t story_utf16_length(StoryRecord& record);
// The element name of a raw XML text ("rawXml" when there is none).
std::string raw_xml_element_name(std::string_view xml);
// True when a run anywhere in the value has a non-empty `propertyChanges` array.
bool has_run_property_changes(const json::Value& value);
// True when the value holds text, a shape, chart, drawing, equation or opaque drawing.
bool has_visible_content(const json::Value& value);

}  // namespace qo::seed
