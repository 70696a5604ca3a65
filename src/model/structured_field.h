#pragma once
// The nesting structure of a field: each part (code or result) as inline nodes and, for a field
// that runs over whole paragraphs, as blocks; and the field as a tree of its nested fields.
#include <optional>
#include <string>
#include <vector>

#include "model/block_content.h"
#include "model/inline_node.h"

namespace qo::model {

struct StructuredFieldContent {
  std::optional<std::vector<InlineNode>> inline_nodes;  // JSON "inline"
  // Whole blocks of a field that does not end in its paragraph. They are the story's own block
  // handles, shared with the list they come from.
  std::optional<std::vector<BlockContent>> blocks;

  bool operator==(const StructuredFieldContent&) const = default;
};

struct StructuredFieldTree {
  std::optional<double> version;
  std::optional<StructuredFieldContent> code;
  std::optional<StructuredFieldContent> result;
  std::optional<std::vector<StructuredFieldTree>> children;  // nested fields, in closing order
  std::optional<std::string> display_mode;                   // "result" from documents

  bool operator==(const StructuredFieldTree&) const = default;
};

}  // namespace qo::model
