#pragma once
// What a document keeps for rendering: its font store, created empty when the document opens and
// numbered from the process-wide store counter.
#include <memory>

namespace qo::text {
class FontStore;
}

namespace qo::edit {

struct RenderingResources {
  RenderingResources();
  RenderingResources(RenderingResources&&) noexcept;
  RenderingResources& operator=(RenderingResources&&) noexcept;
  ~RenderingResources();

  // Held by pointer: a store stays where it is while the document moves.
  std::unique_ptr<text::FontStore> font_store;
};

}  // namespace qo::edit
