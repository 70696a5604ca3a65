/*
 * Groups the content controls scanned from story parts by part name and normalized properties,
 * then works out which of them the seeded stories do not hold. Each part's scans go through
 * add_part, which fills anchors, records and summaries under the same key. Once every part is in,
 * reconcile compares the anchors with the seeded counts and moves the collected state into the
 * source record, so it can run only once per filled inventory.
 */
#include "edit/source/inventory/control_inventory.h"

#include "edit/core/content_control_block.h"
#include "edit/core/story_anchor.h"
#include "edit/source/scan/scanners.h"
#include "edit/source/source_view.h"
#include "xml/xml_names.h"

namespace qo::source {

namespace {

// Only the first sdtPr child counts, matched by local name whatever its prefix; a control without
// one gets the key normalized from no properties.
std::string inventory_properties_key(const xml::XmlElement& sdt) {
  for (const xml::XmlNode& node : sdt.children) {
    const xml::XmlElement* child = node.as_element();
    if (child == nullptr || xml::local_name(child->name) != "sdtPr") continue;
    std::string written;
    child->write_xml(written);
    return edit::normalize_sdt_properties_xml(written);
  }
  return edit::normalize_sdt_properties_xml(std::nullopt);
}

// Leaves out para_id, which tells controls apart rather than describing their content. Samples
// must match in order too.
bool records_agree(const SourceControlRecord& a, const SourceControlRecord& b) {
  return a.has_tracked_changes == b.has_tracked_changes && a.has_non_text_content == b.has_non_text_content &&
         a.properties_diverge == b.properties_diverge && a.samples == b.samples;
}

}  // namespace

// The paths form a tree of nodes linked by index, since growing the vector may move the nodes. An
// empty path marks the root, after which every path is covered.
void RawBlockPathSet::insert(const std::vector<std::uint32_t>& path) {
  std::size_t at = 0;
  for (std::uint32_t ordinal : path) {
    auto [child, added] = nodes_[at].children.try_emplace(ordinal, nodes_.size());
    // Read before nodes_ grows, because relocating the nodes may invalidate the iterator.
    const std::size_t next = child->second;
    if (added) nodes_.emplace_back();
    at = next;
  }
  nodes_[at].terminal = true;
}

// With {2, 0} inserted, {2, 0, 5} is covered at its second step, while {2} ends on an unmarked
// node and {2, 1} finds no child.
bool RawBlockPathSet::covers(const std::vector<std::uint32_t>& path) const {
  std::size_t at = 0;
  if (nodes_[at].terminal) return true;
  for (std::uint32_t ordinal : path) {
    auto child = nodes_[at].children.find(ordinal);
    if (child == nodes_[at].children.end()) return false;
    at = child->second;
    if (nodes_[at].terminal) return true;
  }
  return false;
}

std::vector<ControlContentScan> scan_part_controls(const xml::XmlElement& root) {
  std::vector<ControlContentScan> scans;
  NamespaceScope scope;
  std::vector<std::uint32_t> path;
  scan_control_content(root, scope, path, std::nullopt, scans);
  return scans;
}

void ControlInventory::add_part(std::string_view part, std::string_view digest, std::vector<ControlContentScan> scans,
                                const RawBlockPathSet& raw_block_paths, const TableControlPaths& table_control_paths,
                                bool held_part) {
  for (ControlContentScan& scan : scans) {
    ControlGroupKey key{std::string(part), inventory_properties_key(*scan.element)};
    const bool listed_elsewhere = raw_block_paths.covers(scan.path) || table_control_paths.contains(scan.path);
    if (!listed_elsewhere)
      anchors_[key].push_back({structured::SourcePartAnchor{std::string(part), std::string(digest), scan.path}});
    // Controls of a part the stories do not read still leave an anchor above, but no summary or
    // record.
    if (!held_part) continue;
    // Summaries also take in controls listed elsewhere; the records below do not.
    ControlContentSummary& summary = summaries_[key];
    for (const std::string& sample : scan.samples) edit::push_distinct_sample(summary.samples, sample);
    summary.has_tracked_changes |= scan.has_tracked_changes;
    summary.has_non_text_content |= scan.has_non_text_content;
    summary.properties_diverge |= scan.properties_diverge;
    // The key and the samples are moved from here, so this must stay the last use of both.
    if (!listed_elsewhere)
      records_[std::move(key)].push_back(SourceControlRecord{std::move(scan.para_id), std::move(scan.samples),
                                                             scan.has_tracked_changes, scan.has_non_text_content,
                                                             scan.properties_diverge});
  }
}

void ControlInventory::reconcile(const ControlGroupMap<std::uint64_t>& seeded_counts, SourceRecord& record) {
  ControlGroupMap<std::vector<SourceControlRecord>> ambiguous;
  for (auto& [key, records] : records_) {
    bool all_agree = true;
    // Comparing with the first record is enough, as agreement is plain equality of the same
    // fields; a group of one is never ambiguous.
    for (const SourceControlRecord& other : records) all_agree = all_agree && records_agree(records.front(), other);
    if (!all_agree) ambiguous.emplace(key, std::move(records));
  }
  record.ambiguous_control_groups = std::move(ambiguous);
  for (auto& [key, anchors] : anchors_) {
    const auto found = seeded_counts.find(key);
    // A group missing from the seeded counts is held zero times.
    const std::uint64_t held = found != seeded_counts.end() ? found->second : 0;
    const std::uint64_t listed = anchors.size();
    if (held == 0) {
      record.unheld_control_count += listed;
      // The anchors are handed over only when the whole group is unheld. With three listed and one
      // held, the count grows by two but no anchor is added, since the counts cannot tell which
      // two are missing.
      for (structured::Anchor& anchor : anchors) record.unheld_control_anchors.push_back(std::move(anchor));
    } else if (held < listed) {
      record.unheld_control_count += listed - held;
    }
  }
  record.control_content = std::move(summaries_);
}

}  // namespace qo::source
