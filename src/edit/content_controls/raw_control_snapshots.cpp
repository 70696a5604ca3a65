/*
 * Builds control records from the package inventory instead of from session content. For each
 * requested position, snapshot_raw_controls picks the chain of enclosing controls, lets
 * package_control derive the record from it, and stores a chain extended by the new control for
 * any children that follow. A parent therefore has to come before its children in the positions.
 */
#include "edit/content_controls/raw_control_snapshots.h"

#include <unordered_map>
#include <utility>

#include "common/json/number_text.h"
#include "edit/content_controls/control_snapshots.h"

namespace qo::controls {

std::string raw_control_id(const structured::Anchor& anchor) {
  if (const auto* control = std::get_if<structured::ControlAnchor>(&anchor.place)) return control->control_id;
  const auto* part = std::get_if<structured::SourcePartAnchor>(&anchor.place);
  if (part == nullptr) return {};
  std::string id = part->part + "#";
  // Slashes go only between steps, so the path 0, 4, 1 gives "#0/4/1" after the part name, and an
  // empty path leaves the id ending in "#".
  for (std::size_t i = 0; i < part->path.size(); ++i) {
    if (i > 0) id += '/';
    id += std::to_string(part->path[i]);
  }
  return id;
}

CollectedControl package_control(const model::SdtProperties& properties, const structured::Anchor& anchor,
                                 bool block, const ControlAncestors& ancestors, std::string story,
                                 std::uint8_t category, bool listable) {
  structured::ControlMetadata metadata;
  metadata.control_id = raw_control_id(anchor);
  metadata.control_type = properties.sdt_type;
  if (properties.id) metadata.ooxml_id = json::plain_decimal_text(*properties.id);
  metadata.tag = properties.tag;
  metadata.alias = properties.alias;
  metadata.lock = properties.lock;
  metadata.showing_placeholder = properties.showing_placeholder.value_or(false);
  metadata.data_bound = properties.data_binding.has_value();
  std::optional<bool> multi_line;
  // Only plain text controls report the multi-line setting; for other types it stays unset even if
  // the properties hold one.
  if (metadata.control_type == "plainText") multi_line = properties.multi_line;
  // This must run before the snapshot is built, because that moves `metadata`, and its lock, away.
  LockAndParent lock = lock_and_parent(metadata.lock, ancestors);
  const auto placement = block ? structured::ControlPlacement::Block : structured::ControlPlacement::Inline;
  structured::ControlSnapshot snapshot{
      std::move(metadata),
      placement,
      anchor,
      std::move(lock.parent_control_id),
      structured::ControlValue{structured::UnavailableControlValue{structured::ControlValueReason::UnsupportedStory}},
      multi_line,
      lock.lock};
  // The values are matched to the fields by position, so a field added to or moved within
  // CollectedControl must be followed here. The nested-controls flag starts false and is set by
  // snapshot_raw_controls.
  return CollectedControl{
      std::nullopt, std::move(snapshot), std::move(story), std::nullopt, std::nullopt, control_position::Raw{}, {},
      listable,     false,               false,            false,        category,
  };
}

void snapshot_raw_controls(ControlWalkContext& context, std::span<const std::size_t> positions, std::uint8_t category,
                           bool listable, const ControlAncestors& ancestors) {
  if (context.snapshot == nullptr) return;
  const std::vector<source::RawControl>& raw = context.snapshot->raw_controls;
  std::unordered_map<std::size_t, ControlAncestors> chains;
  for (const std::size_t position : positions) {
    const source::RawControl& control = raw[position];
    const ControlAncestors* chain = &ancestors;
    if (control.parent) {
      // A parent outside this call, or later in it, is not found, and the control then falls back
      // to `ancestors`.
      if (auto parent = chains.find(static_cast<std::size_t>(*control.parent)); parent != chains.end()) {
        chain = &parent->second;
      }
    }
    CollectedControl collected =
        package_control(control.properties, control.anchor, control.block, *chain, control.story, category, listable);
    // This set covers the parents of the whole inventory, so the flag is right even when the
    // children are not among `positions`.
    collected.has_nested_controls = context.parent_raw_controls.contains(position);
    // The chain is copied because siblings still need it without this control. With positions 4
    // and 5, where 4 is the parent of 5, control 5 sees `ancestors` followed by control 4.
    ControlAncestors children_chain = *chain;
    children_chain.push_back(
        ControlAncestor{collected.snapshot.metadata.control_id, collected.snapshot.metadata.lock});
    context.controls.push_back(std::move(collected));
    chains.insert_or_assign(position, std::move(children_chain));
  }
}

}  // namespace qo::controls
