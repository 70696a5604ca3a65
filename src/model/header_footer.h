#pragma once
// One header or footer part: its story, the root attributes raw content relies on, and the
// watermark the package reader found in it.
#include <optional>
#include <string>
#include <vector>

#include "model/block_content.h"
#include "model/raw_attribute.h"
#include "model/watermark.h"

namespace qo::model {

struct HeaderFooter {
  std::string type;          // "header" or "footer"
  std::string hdr_ftr_type;  // the reference kind, "default" as read
  std::vector<BlockContent> content;
  std::vector<RawAttribute> custom_root_bindings;
  std::optional<Watermark> watermark;

  friend bool operator==(const HeaderFooter&, const HeaderFooter&) = default;
};

// The relationship id through which the main part reaches the part, with its record.
struct HeaderFooterEntry {
  std::string key;
  HeaderFooter record;

  friend bool operator==(const HeaderFooterEntry&, const HeaderFooterEntry&) = default;
};

}  // namespace qo::model
