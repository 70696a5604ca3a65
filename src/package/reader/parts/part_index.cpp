/*
 * Picks package entries by name into lookup maps: first the XML and relationships parts, then, out
 * of those, the diagram parts.
 */
#include "package/reader/parts/part_index.h"

#include "common/ascii.h"
#include "package/reader/parts/part_paths.h"

namespace qo::reader {

PartIndex build_part_index(std::span<const PackageEntry> entries) {
  PartIndex index;
  for (const PackageEntry& entry : entries) {
    if (ends_with_ignoring_ascii_case(entry.name, ".xml") ||
        ends_with_ignoring_ascii_case(entry.name, ".rels")) {
      index.insert(entry.name, entry.bytes);
    }
  }
  return index;
}

DiagramParts collect_diagram_parts(const PartIndex& index) {
  DiagramParts diagrams;
  for (const auto& [name, bytes] : index.entries()) {
    if (!starts_with_ignoring_ascii_case(name, "word/diagrams/")) continue;
    // The bytes are copied, so the result may outlive the package entries; names that normalize
    // alike share one entry, holding the last one's bytes.
    diagrams.insert(normalize_part_path(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  }
  return diagrams;
}

}  // namespace qo::reader
