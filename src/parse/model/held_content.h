#pragma once
// The next value of an input as buffered content that readers can look at and read as often as
// they need: the input's own node when it reads buffered content (no copy), otherwise the value
// buffered once (JSON text, or a value tree converted in one pass). The content readers use it
// where a union looks at a value before it reads it, so no level of nesting copies its subtree
// again.
#include <optional>

#include "common/json/content.h"
#include "common/json/error.h"
#include "common/json/input.h"

namespace qo::model {

class HeldContent {
 public:
  explicit HeldContent(json::Input& in);

  explicit operator bool() const { return node_ != nullptr; }
  const json::Error& error() const { return error_; }
  const json::Content& node() const { return *node_; }

  // Moves the input past the value once it has been read from `node()`.
  json::Status finish();

 private:
  json::Input& in_;
  std::optional<json::Content> buffered_;
  const json::Content* node_ = nullptr;
  json::Error error_;
};

}  // namespace qo::model
