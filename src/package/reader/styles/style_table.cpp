/*
 * Looks styles up by id through an open-addressed index that holds digests and places while the id
 * text stays in the definitions. Each probe therefore needs the same definitions the places were
 * filed against, in unchanged order. A table either files its definitions itself or takes a
 * finished index along with them, then looks once for the default character style. Moving the
 * definitions out also clears the index and the default, since both hold places in them.
 */
#include "package/reader/styles/style_table.h"

#include <utility>

#include "package/reader/properties/property_children.h"
#include "package/reader/properties/word_mix.h"

namespace qo::reader {

void StyleTable::Index::reserve(std::size_t count) {
  // Keeps the table at most half used: 8 ids fit in 16 slots, while 9 need 32.
  if (2 * count <= slots_.size()) return;
  if (used_ == 0) {
    // Sized at once: an empty table has nothing to refile.
    std::size_t size = 16;
    while (2 * count > size) size *= 2;
    slots_.assign(size, Slot{});
    return;
  }
  while (2 * count > slots_.size()) grow();
}

std::size_t StyleTable::Index::slot_of(std::string_view id, std::uint64_t digest,
                                       std::span<const model::StyleDefinition> definitions) const {
  const std::size_t mask = slots_.size() - 1;
  // The mask stands in for a modulo, which works because the slot count is a power of two.
  std::size_t at = static_cast<std::size_t>(digest >> 32) & mask;
  // Digests are compared first, so text is read only when they agree. The free slots guarantee
  // that the loop ends.
  while (slots_[at].place != kFree &&
         (slots_[at].digest != digest || !same_name(definitions[slots_[at].place].style_id, id))) {
    at = (at + 1) & mask;
  }
  return at;
}

std::optional<std::size_t> StyleTable::Index::find(
    std::string_view id, std::span<const model::StyleDefinition> definitions) const {
  // Without slots the mask would wrap around and the probe would read outside the vector.
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = slots_[slot_of(id, mix_text_words(0, id), definitions)];
  if (slot.place == kFree) return std::nullopt;
  return slot.place;
}

std::pair<std::size_t, bool> StyleTable::Index::emplace(
    std::string_view id, std::size_t place, std::span<const model::StyleDefinition> definitions) {
  // Growing comes before probing, since it would invalidate the slot reference taken below.
  if (2 * (used_ + 1) > slots_.size()) grow();
  const std::uint64_t digest = mix_text_words(0, id);
  Slot& slot = slots_[slot_of(id, digest, definitions)];
  if (slot.place != kFree) return {slot.place, false};
  slot = Slot{digest, static_cast<std::uint32_t>(place)};
  ++used_;
  return {place, true};
}

void StyleTable::Index::clear() {
  slots_.clear();
  used_ = 0;
}

// Refiles every kept place where its digest leads; the kept ids are distinct, so none is compared.
void StyleTable::Index::grow() {
  std::vector<Slot> kept = std::move(slots_);
  // `used_` stays as it is, because the same places are filed again.
  slots_.assign(kept.empty() ? 16 : 2 * kept.size(), Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : kept) {
    if (slot.place == kFree) continue;
    std::size_t at = static_cast<std::size_t>(slot.digest >> 32) & mask;
    while (slots_[at].place != kFree) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

StyleTable::StyleTable(std::vector<model::StyleDefinition> definitions)
    : definitions_(std::move(definitions)) {
  index_.reserve(definitions_.size());
  for (std::size_t i = 0; i < definitions_.size(); ++i) {
    index_.emplace(definitions_[i].style_id, i, definitions_);
  }
  find_default_character();
}

StyleTable::StyleTable(std::vector<model::StyleDefinition> definitions, Index index)
    : definitions_(std::move(definitions)), index_(std::move(index)) {
  find_default_character();
}

void StyleTable::find_default_character() {
  for (std::size_t i = 0; i < definitions_.size(); ++i) {
    const model::StyleDefinition& style = definitions_[i];
    if (style.type == "character" && style.is_default == true) {
      // Kept as a place, not a pointer, so it holds when the table is copied or moved.
      default_character_ = i;
      return;
    }
  }
}

const model::StyleDefinition* StyleTable::find(std::string_view style_id) const {
  const auto found = index_.find(style_id, definitions_);
  return found ? &definitions_[*found] : nullptr;
}

const model::StyleDefinition* StyleTable::default_character_style() const {
  return default_character_ ? &definitions_[*default_character_] : nullptr;
}

std::vector<model::StyleDefinition> StyleTable::take_definitions() {
  std::vector<model::StyleDefinition> taken = std::move(definitions_);
  definitions_.clear();
  index_.clear();
  default_character_.reset();
  return taken;
}

}  // namespace qo::reader
