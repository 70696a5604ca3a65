#pragma once
// The package's own content controls: those of each story part, grouped by part and normalized
// properties, reconciled with the block content controls the seeded stories hold.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "edit/source/inventory/control_records.h"
#include "edit/source/scan/raw_control.h"
#include "edit/structured/anchor.h"
#include "xml/xml_node.h"

namespace qo::source {

struct SourceRecord;

// Element paths of the raw blocks located in one part: answers whether a path lies inside one
// (equals one or has one as a leading part) in one walk down the path.
class RawBlockPathSet {
 public:
  void insert(const std::vector<std::uint32_t>& path);
  bool covers(const std::vector<std::uint32_t>& path) const;
  bool empty() const { return nodes_.size() == 1 && !nodes_[0].terminal; }

 private:
  struct Node {
    std::map<std::uint32_t, std::size_t> children;
    bool terminal = false;
  };
  std::vector<Node> nodes_{Node{}};
};

// Element paths of the controls of one part that are listed from the package by their place in
// a table (around rows or cells, which the model keeps as plain rows and cells).
using TableControlPaths = std::set<std::vector<std::uint32_t>>;

// The scans of every WordprocessingML content control of a part's tree, in document order.
std::vector<ControlContentScan> scan_part_controls(const xml::XmlElement& root);

class ControlInventory {
 public:
  // Takes the scans of one readable story part. `held_part` says whether the seeded stories
  // read that part (the main part and the parts of the story index). Controls inside located
  // raw blocks and those at `table_control_paths` are listed elsewhere, so never unheld.
  void add_part(std::string_view part, std::string_view digest, std::vector<ControlContentScan> scans,
                const RawBlockPathSet& raw_block_paths, const TableControlPaths& table_control_paths,
                bool held_part);
  // Fills the unheld anchors and count, the ambiguous groups and the content summaries.
  void reconcile(const ControlGroupMap<std::uint64_t>& seeded_counts, SourceRecord& record);

 private:
  std::map<ControlGroupKey, std::vector<structured::Anchor>> anchors_;
  ControlGroupMap<std::vector<SourceControlRecord>> records_;
  ControlGroupMap<ControlContentSummary> summaries_;
};

}  // namespace qo::source
