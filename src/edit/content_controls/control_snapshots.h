#pragma once
// Turning the content controls a walk meets into collected controls: inline controls of a
// paragraph (with the controls nested in their content), block controls (with the walk of their
// content story), and the one append and value setter both go through.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "edit/content_controls/control_walk_context.h"
#include "edit/crdt/doc.h"

namespace qo::controls {

// Raw indexes placed at each held block of a story, and those after its last held block.
struct RawPlaces {
  std::unordered_map<std::string, std::vector<std::uint64_t>> at;
  std::vector<std::string> order;  // the places of `at` by their first entry in the story
  std::vector<std::uint64_t> trailing;
};

// Where and how an inline control was met.
struct InlineControlSite {
  const std::string& story;
  ControlPosition position;
  bool in_tracked_change = false;
  std::string control_id;
  std::uint8_t category = kNoCategory;
  bool listable = false;
  std::optional<crdt::TypeIdentity> node;
  std::optional<std::string> source_para_id;
};

// Appends the inline control with properties `map` and, after it, the controls nested in its
// content; refuses above the depth limit or past the chunk limit.
WalkStatus inline_control_snapshot(ControlWalkContext& context, InlineControlSite site,
                                   const structured::PlainValues& map, const ControlAncestors& ancestors,
                                   std::uint32_t depth);

// Appends the block control of `embed` at `offset` of `story`, after the raw controls placed at
// its content story, then walks that story. An embed without a text "story" appends nothing.
WalkStatus block_control_snapshot(ControlWalkContext& context, const std::string& story, std::uint32_t offset,
                                  const crdt::MapRef& embed, bool in_tracked_change, RawPlaces& places,
                                  std::uint8_t category, bool listable, const ControlAncestors& ancestors,
                                  std::uint32_t depth);

// Appends one control with the placeholder value "non-text-content"; returns its position.
std::size_t push_collected_control(ControlWalkContext& context, structured::ControlMetadata metadata,
                                   structured::ControlPlacement placement, const std::string& story,
                                   std::uint8_t category, bool listable, ControlPosition position,
                                   bool in_tracked_change, structured::PlainValues map,
                                   const ControlAncestors& ancestors, std::optional<crdt::TypeIdentity> node);

// Stores the control's value, made unavailable when the control or what the package says of its
// content carries tracked changes or non-text content.
void set_control_value(std::vector<CollectedControl>& controls, std::size_t position, structured::ControlValue value,
                       bool has_nested_controls);

// The effective lock of a control with lock `own` under `ancestors`, and its parent's id.
struct LockAndParent {
  structured::EffectiveLock lock;
  std::optional<std::string> parent_control_id;
};
LockAndParent lock_and_parent(const std::optional<std::string>& own, const ControlAncestors& ancestors);

}  // namespace qo::controls
