#pragma once
// A content control found in package XML, and what a scan of a control's content found in it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edit/structured/anchor.h"
#include "model/sdt_properties.h"
#include "xml/xml_node.h"

namespace qo::source {

// What a walk over raw content knows about the tree it is handed.
struct RawControlScope {
  struct PartOfSource {
    std::string part;
    std::string part_sha256;
  };
  std::optional<std::uint64_t> raw_index;
  std::string story;
  std::optional<PartOfSource> source_part;  // when the tree is that part's own content
};

struct RawControl {
  std::optional<std::uint64_t> raw_index;
  std::optional<std::uint64_t> parent;  // position of the enclosing control's record
  model::SdtProperties properties;
  std::string story;
  structured::Anchor anchor;  // sourcePart with a known part, else control
  bool block = false;
};

// At most eight distinct sample texts, in the order first seen, and two flags.
struct ContentSamples {
  std::vector<std::string> samples;
  bool has_tracked_changes = false;
  bool has_non_text_content = false;
};

struct ControlContentScan {
  std::vector<std::uint32_t> path;
  std::vector<std::string> samples;
  bool has_tracked_changes = false;
  bool has_non_text_content = false;
  bool properties_diverge = false;
  const xml::XmlElement* element = nullptr;  // valid while the tree lives
  std::optional<std::string> para_id;
};

}  // namespace qo::source
