#pragma once
// One comment with its author data, body, threading and state.
#include <optional>
#include <string>
#include <vector>

#include "model/block_content.h"
#include "model/paragraph.h"

namespace qo::model {

struct Comment {
  double id = 0.0;
  std::string author;
  std::optional<std::string> initials;
  std::optional<std::string> date;
  std::vector<Paragraph> content;  // the paragraphs among the top-level blocks
  std::optional<double> parent_id;
  std::optional<bool> done;
  std::string status;
  std::optional<std::string> author_id;
  std::optional<std::string> durable_id;
  std::optional<std::string> para_id;
  std::optional<std::string> date_utc;
  double palette_index = 0.0;
  std::vector<BlockContent> block_content;

  friend bool operator==(const Comment&, const Comment&) = default;
};

}  // namespace qo::model
