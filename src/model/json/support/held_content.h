#pragma once
// The next value of an input as buffered content that readers can look at and read as often as
// they need: the input's own node when it reads buffered content (no copy), otherwise the value
// buffered once (JSON text, or a value tree converted in one pass). The content readers use it
// where a union looks at a value before it reads it, so no level of nesting copies its subtree
// again. It stays small: it lives in a frame of every nesting level.
#include <memory>

#include "common/json/content.h"
#include "common/json/error.h"
#include "common/json/input.h"

namespace qo::model {

class HeldContent {
 public:
  // Holds the next value of `in`, or gives the error of buffering it.
  static json::Result<HeldContent> of(json::Input& in);

  const json::Content& node() const { return *node_; }

  // Moves the input past the value once it has been read from `node()`.
  json::Status finish(json::Input& in) const;

 private:
  HeldContent(const json::Content* node, std::unique_ptr<json::ContentTree> buffered)
      : node_(node), buffered_(std::move(buffered)) {}

  const json::Content* node_;
  std::unique_ptr<json::ContentTree> buffered_;
};

}  // namespace qo::model
