#pragma once
// The font store lent to a build, with the build's own copy of its font chains. A chain is
// looked up by `text::font_chain_key` and reduced once per build to the faces the store knows.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "text/font_store.h"

namespace qo::display_builder {

// A chain as the glyph painter walks it: its distinct faces known to the store, in chain order
// (first occurrence kept), and the chain's last id, which shows characters no face maps.
struct ResolvedFontChain {
  std::vector<text::FontId> known_faces;
  text::FontId last_face = 0;
};

struct TextShapingContext {
  using FontChains = std::map<std::string, std::vector<std::uint32_t>, std::less<>>;

  TextShapingContext(const text::FontStore& store, FontChains chains)
      : fonts(store), font_chains(std::move(chains)) {}

  const text::FontStore& fonts;
  FontChains font_chains;

  // The chain under `key`, reduced on first use; null when there is none or it is empty.
  const ResolvedFontChain* resolved_chain(std::string_view key) const;

 private:
  mutable std::unordered_map<std::string, ResolvedFontChain> resolved_;
};

}  // namespace qo::display_builder
