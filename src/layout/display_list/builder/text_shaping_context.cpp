/*
 * Reduces a font chain to its distinct known faces on the first request for a key and serves later
 * requests from a cache inside the context.
 */
#include "layout/display_list/builder/text_shaping_context.h"

#include <unordered_set>

namespace qo::display_builder {

const ResolvedFontChain* TextShapingContext::resolved_chain(std::string_view key) const {
  const auto chain = font_chains.find(key);
  if (chain == font_chains.end() || chain->second.empty()) return nullptr;
  auto cached = resolved_.find(chain->first);
  if (cached != resolved_.end()) return &cached->second;
  ResolvedFontChain resolved;
  resolved.last_face = chain->second.back();
  std::unordered_set<text::FontId> seen;
  for (const text::FontId id : chain->second) {
    if (!fonts.face(id) || !seen.insert(id).second) continue;
    resolved.known_faces.push_back(id);
  }
  // Growing an unordered_map does not move its elements, so pointers returned for other chains
  // stay valid.
  return &resolved_.emplace(chain->first, std::move(resolved)).first->second;
}

}  // namespace qo::display_builder
