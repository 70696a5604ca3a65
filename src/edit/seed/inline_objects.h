#pragma once
// One run-content item (text, tab, break, symbol, note reference, picture, chart, shape, comment
// reference, ...) as the story item that stands for it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/json/value.h"
#include "edit/seed/seed_mark.h"
#include "edit/seed/story_item.h"
#include "edit/seed/text_forms.h"

namespace qo::seed {

// The item of an inline object, if it gives one; the comment id goes only to an item that
// carries it.
std::optional<StoryItem> seed_inline_item(const json::Value& item, std::span<const SeedMark> marks,
                                          std::optional<std::string> comment, const CanonicalTexts& texts);
// The same, a text item taking `marks` along instead of a copy of them.
std::optional<StoryItem> seed_inline_item(const json::Value& item, std::vector<SeedMark>&& marks,
                                          std::optional<std::string> comment, const CanonicalTexts& texts);
// A "noteRef" embed: the run's marks and a "footnoteRef" mark naming the note.
StoryItem seed_note_reference(const json::Value& id, std::string_view note_kind, std::span<const SeedMark> marks,
                              std::optional<std::string> comment);
json::Object chart_payload(const json::Value& chart, const CanonicalTexts& texts);
// `marks` without any mark of the new mark's name, then the new mark.
std::vector<SeedMark> replace_mark(std::span<const SeedMark> marks, SeedMark mark);

// What seed_inline_item gives, counted without building payloads: the items, their length in
// story positions, and the UTF-16 length of their note_reference_id text.
struct ItemCount {
  std::uint64_t items = 0;
  std::uint64_t length = 0;
  std::uint64_t note_text_units = 0;
  ItemCount& operator+=(const ItemCount& other) {
    items += other.items;
    length += other.length;
    note_text_units += other.note_text_units;
    return *this;
  }
  friend bool operator==(const ItemCount&, const ItemCount&) = default;
};
ItemCount count_inline_object(const json::Value& item);

// The code point of a symbol's hexadecimal `char` text when it is a Unicode scalar value.
std::optional<char32_t> symbol_code_point(const json::Value& item);

}  // namespace qo::seed
