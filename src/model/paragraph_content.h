#pragma once
// One item of a paragraph's content: an inline node, a tracked revision around inline nodes, a
// move range mark or a comment range mark. The JSON "type" text chooses the kind.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/inline_node.h"
#include "model/revision_info.h"
#include "model/shared_handle.h"

namespace qo::model {

// A tracked insertion, deletion, move-from or move-to around inline nodes. Its revision info is
// boxed: few items are tracked, and every item of a paragraph's content is as large as this one.
struct TrackedInline {
  std::string type;  // "insertion", "deletion", "moveFrom" or "moveTo"
  Owned<TrackedChangeInfo> info;
  std::vector<InlineNode> content;

  bool operator==(const TrackedInline&) const = default;
};

struct RangeStart {
  std::string type;  // "moveFromRangeStart" or "moveToRangeStart"
  double id = 0.0;
  std::string name;

  bool operator==(const RangeStart&) const = default;
};

struct RangeEnd {
  std::string type;  // "moveFromRangeEnd" or "moveToRangeEnd"
  double id = 0.0;

  bool operator==(const RangeEnd&) const = default;
};

struct CommentRange {
  std::string type;  // "commentRangeStart" or "commentRangeEnd"
  double id = 0.0;   // the comment's id
  std::optional<double> offset;

  bool operator==(const CommentRange&) const = default;
};

using ParagraphContent = std::variant<InlineNode, TrackedInline, RangeStart, RangeEnd, CommentRange>;

}  // namespace qo::model
