#pragma once
// The package's own content controls: those of each story part, grouped by part and normalized
// properties, reconciled with the block content controls the seeded stories hold.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "edit/source/inventory/control_records.h"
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

class ControlInventory {
 public:
  // Scans the controls of one readable story part. `held_part` says whether the seeded stories
  // read that part (the main part and the parts of the story index).
  void add_part(std::string_view part, std::string_view digest, const xml::XmlElement& root,
                const RawBlockPathSet& raw_block_paths, bool held_part);
  // Fills the unheld anchors and count, the ambiguous groups and the content summaries.
  void reconcile(const ControlGroupMap<std::uint64_t>& seeded_counts, SourceRecord& record);

 private:
  std::map<ControlGroupKey, std::vector<structured::Anchor>> anchors_;
  ControlGroupMap<std::vector<SourceControlRecord>> records_;
  ControlGroupMap<ControlContentSummary> summaries_;
};

}  // namespace qo::source
