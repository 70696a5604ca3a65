#pragma once
// The working state of one collection of a read session's content controls: the controls
// collected so far, the stories already walked, the package's raw controls grouped by the raw
// block that holds them, and the chunk counter that bounds the whole collection.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "edit/content_controls/plain_values.h"
#include "edit/core/editing_doc.h"
#include "edit/crdt/ids.h"
#include "edit/source/inventory/control_records.h"
#include "edit/source/source_view.h"
#include "edit/structured/control_read.h"
#include "edit/structured/export_failure.h"

namespace qo::controls {

// The category of a control that no story family claims; such controls are never listed.
inline constexpr std::uint8_t kNoCategory = 255;
// The deepest nesting of stories and inline controls a read walks.
inline constexpr std::uint32_t kMaxControlDepth = 32;
// How many chunks and inline-control items one collection visits at most.
inline constexpr std::uint64_t kMaxControlChunks = 16000000;

// One enclosing content control, as its descendants see it.
struct ControlAncestor {
  std::string control_id;
  std::optional<std::string> lock;
};
using ControlAncestors = std::vector<ControlAncestor>;  // outermost first

namespace control_position {
struct Paragraph {  // an inline control of a paragraph
  std::uint32_t offset = 0;
  std::string paragraph_id;
};
struct Inline {};  // nested in another inline control's content
struct Block {     // a block control and its content story
  std::uint32_t offset = 0;
  std::string content_story;
};
struct Raw {};  // known only from the package XML
}  // namespace control_position
using ControlPosition = std::variant<control_position::Paragraph, control_position::Inline,
                                     control_position::Block, control_position::Raw>;

struct CollectedControl {
  std::optional<crdt::TypeIdentity> node;  // the control's own embed in the session
  structured::ControlSnapshot snapshot;
  std::string story;
  std::optional<source::ControlContentSummary> provenance;  // what the package says of its content
  std::optional<std::string> source_para_id;
  ControlPosition position;
  structured::PlainValues properties;  // empty for raw controls
  bool listable = false;
  bool has_nested_controls = false;
  bool in_tracked_change = false;
  bool shared_part = false;  // another story reads the same part
  std::uint8_t category = kNoCategory;
  // Collected past the read's budget: only what counting and the walk read is filled in.
  bool counted_only = false;
};

// What a read lists, so that a collection that has passed `max_controls` listed controls only
// counts the rest: the read is refused with their number whatever their records would hold.
struct ControlBudget {
  std::vector<structured::StoryCategory> stories;  // the categories listed
  const structured::ContentControlQuery* query = nullptr;
  std::uint32_t max_controls = 0;
};

// What one story walk found besides its controls.
struct StoryWalk {
  std::vector<std::string> paragraph_texts;
  // Unset when the story has no paragraph; the first paragraph's source id, which may be absent.
  std::optional<std::optional<std::string>> first_source_para_id;
  bool has_non_text_content = false;
  bool has_tracked_changes = false;
  bool has_nested_controls = false;
};

// The raw controls of one raw block (story key and raw index) or of one comment body (no index).
struct RawGroupKey {
  std::string story;
  std::optional<std::uint64_t> raw_index;
  friend bool operator==(const RawGroupKey&, const RawGroupKey&) = default;
};
struct RawGroupKeyHash {
  std::size_t operator()(const RawGroupKey& key) const noexcept;
};

using ControlRefusal = structured::ExportFailure;
using WalkStatus = std::optional<ControlRefusal>;  // a refusal, or nothing when the walk goes on

struct ControlWalkContext {
  ControlWalkContext(edit::EditingDoc& document, const crdt::Txn& txn,
                     std::shared_ptr<const source::SourceRecord> snapshot);

  std::vector<CollectedControl> controls;
  edit::EditingDoc& document;
  const crdt::Txn& txn;
  std::unordered_set<std::string> visited_stories;
  std::unordered_map<RawGroupKey, std::vector<std::size_t>, RawGroupKeyHash> raw_groups;
  std::unordered_set<std::size_t> parent_raw_controls;
  std::shared_ptr<const source::SourceRecord> snapshot;
  std::uint64_t chunk_count = 0;
  std::uint64_t chunk_limit = kMaxControlChunks;
  const ControlBudget* budget = nullptr;  // none: every control is collected in full
  std::uint64_t listed = 0;               // the controls counted against the budget
};

// "limit-exceeded" refusals of the walk, without target.
ControlRefusal depth_refusal();
ControlRefusal chunk_refusal(std::uint64_t limit);
// Counts one visited chunk or item; the refusal once the count passes the context's limit.
WalkStatus count_chunk(ControlWalkContext& context);

// Counts the control against the budget when the read would list it; true once the count has
// passed the budget, when the control needs no record beyond its metadata.
bool past_budget(ControlWalkContext& context, std::uint8_t category, bool listable,
                 const structured::ControlMetadata& metadata);

}  // namespace qo::controls
