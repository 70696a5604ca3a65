#pragma once
// The pictures and hyperlinks of a story, wherever the serializers write them: in runs, in
// hyperlinks, in field codes and results (plain and structured), in inline and block content
// controls, in tracked changes at any depth, in table cells and in text-box blocks. A handler
// decides, item by item and in document order, which relationship id each should carry; only
// the blocks that change are copied, and a text box's blocks are written back only when one of
// them changed.
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "model/block_content.h"
#include "model/hyperlink.h"
#include "model/image.h"
#include "package/writer/save_error.h"

namespace qo::writer {

class StoryLinkHandler {
 public:
  virtual ~StoryLinkHandler() = default;
  // The id the picture should carry from now on; none leaves it as it is.
  virtual std::expected<std::optional<std::string>, SaveError> picture(const model::Image& image) = 0;
  // The id the hyperlink should carry (an empty optional inside drops it); none leaves it.
  virtual std::optional<std::optional<std::string>> hyperlink(const model::Hyperlink& link) = 0;
};

std::expected<void, SaveError> update_story_links(std::vector<model::BlockContent>& blocks,
                                                  StoryLinkHandler& handler);

}  // namespace qo::writer
