#pragma once
// A w:hyperlink: the link's attributes and the inline content it covers, kept twice: the runs and
// bookmark marks written back inside the element, and the complete content for consumers.
#include <optional>
#include <string>
#include <vector>

#include "model/inline_node.h"
#include "model/shared_handle.h"

namespace qo::model {

// The members links seldom carry are boxed, so that a link without them stays small.
struct Hyperlink {
  std::optional<std::string> r_id;  // JSON "rId"
  std::optional<std::string> href;  // resolved destination; never written to the document
  std::optional<std::string> anchor;
  OwnedOptional<std::string> tooltip;
  OwnedOptional<std::string> target;  // w:tgtFrame
  std::optional<bool> history;
  OwnedOptional<std::string> doc_location;
  std::vector<InlineNode> children;  // runs and bookmark marks
  // Everything inside the link, fields and controls included; set only when it holds more than runs.
  OwnedOptional<std::vector<InlineNode>> structured_children;

  bool operator==(const Hyperlink&) const = default;
};

}  // namespace qo::model
