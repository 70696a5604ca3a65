#pragma once
// The list renderings one open has made, so that the paragraphs of a list level, which mostly
// render alike, share one record instead of holding a copy each.
#include <optional>
#include <vector>

#include "model/list_rendering.h"
#include "model/shared_handle.h"

namespace qo::reader {

class ListRenderingPool {
 public:
  // A record equal to `rendering`: one made before when a recent one is equal, else a new one.
  model::SharedOptional<model::ListRendering> share(std::optional<model::ListRendering> rendering);

 private:
  // Distinct records, the most recently used last; a few, so a look-up stays short.
  std::vector<model::SharedOptional<model::ListRendering>> recent_;
};

}  // namespace qo::reader
