#pragma once
// The three locks of a document's renders. A render takes them font, glyph, image cache, in that
// order, and releases them in reverse; registrations hold the document exclusively instead.
#include <mutex>

#include "edit/rendering_resources.h"

namespace qo::edit {

struct RenderLocks {
  std::mutex font;         // the font store's faces, their caches and the face count
  std::mutex glyph;        // the glyph outlines text painting keeps across renders
  std::mutex image_cache;  // the decoded-image cache
};

}  // namespace qo::edit
