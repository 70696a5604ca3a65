#pragma once
// Snapshots of the content controls that exist only in the package XML (inside raw blocks and
// comment bodies), with the chain of enclosing controls each passes to the raw controls nested
// in it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "edit/content_controls/control_walk_context.h"

namespace qo::controls {

// Appends one control per position of the snapshot's raw controls, in order; a raw control
// whose parent is among the earlier positions of this call takes that parent's chain, the others
// take `ancestors`. Nothing happens without a source snapshot.
void snapshot_raw_controls(ControlWalkContext& context, std::span<const std::size_t> positions,
                           std::uint8_t category, bool listable, const ControlAncestors& ancestors);

// A control known only from the package XML, with its metadata from its properties, its id from
// its anchor, its lock under `ancestors`, position raw and the value "unsupported-story".
CollectedControl package_control(const model::SdtProperties& properties, const structured::Anchor& anchor,
                                 bool block, const ControlAncestors& ancestors, std::string story,
                                 std::uint8_t category, bool listable);

// The id of a raw control: the control anchor's id, "{part}#{path}" for a package anchor
// ("word/document.xml#0/4/1"), else empty.
std::string raw_control_id(const structured::Anchor& anchor);

}  // namespace qo::controls
