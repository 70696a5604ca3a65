#pragma once
// Lookup tables over the package entries: every XML and relationships part by stored name, and
// the SmartArt parts under normalized paths for the drawing reader.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "package/reader/parts/ordered_map.h"
#include "package/reader/parts/package_entry.h"

namespace qo::reader {

// Borrows the entries' bytes; lives no longer than the entry table.
using PartIndex = OrderedMap<std::span<const std::uint8_t>>;
// Owned copies, keyed by normalize_part_path of the stored name.
using DiagramParts = OrderedMap<std::vector<std::uint8_t>>;

PartIndex build_part_index(std::span<const PackageEntry> entries);
DiagramParts collect_diagram_parts(const PartIndex& index);

}  // namespace qo::reader
