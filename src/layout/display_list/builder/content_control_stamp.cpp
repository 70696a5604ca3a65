/*
 * Marks drawn primitives with the content controls around their block, copying one prebuilt
 * innermost record and one prebuilt path into each.
 */
#include "layout/display_list/builder/content_control_stamp.h"

#include <variant>

namespace qo::display_builder {

// Copies any group, not just the innermost; the caller supplies the depth, since a group does not
// give it here.
display::SdtAttrs innermostSdtAttrs(const build_input::SdtGroupIn& group, std::uint64_t depth) {
  display::SdtAttrs attrs;
  attrs.group_id = group.id;
  attrs.sdt_type = group.sdt_type;
  attrs.depth = depth;
  attrs.tag = group.tag;
  attrs.alias = group.alias;
  attrs.lock = group.lock;
  attrs.checked = group.checked;
  attrs.bound = group.bound;
  attrs.repeating_item = group.repeating_item;
  return attrs;
}

std::vector<display::SdtAttrs> sdtPathOf(std::span<const build_input::SdtGroupIn> groups) {
  std::vector<display::SdtAttrs> path;
  path.reserve(groups.size());
  for (std::size_t i = 0; i < groups.size(); ++i) path.push_back(innermostSdtAttrs(groups[i], i + 1));
  return path;
}

void stampSdtAttrs(std::span<display::Primitive> drawn, std::span<const build_input::SdtGroupIn> groups) {
  if (groups.empty()) return;
  // The last group is the innermost, so its depth equals the number of groups: three nested
  // controls give depth 3 and a path with depths 1, 2 and 3.
  const display::SdtAttrs innermost = innermostSdtAttrs(groups.back(), groups.size());
  const std::vector<display::SdtAttrs> path = sdtPathOf(groups);
  for (display::Primitive& primitive : drawn) {
    if (std::holds_alternative<display::LinePrimitive>(primitive)) continue;
    std::visit(
        [&](auto& p) {
          // Because existing stamps win, inner content has to be stamped before the block
          // enclosing it.
          if (p.metadata->sdt) return;
          auto& metadata = p.metadata.edit();
          metadata.sdt = innermost;
          metadata.sdt_path = path;
        },
        primitive);
  }
}

}  // namespace qo::display_builder
