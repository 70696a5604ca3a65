#pragma once
// One piece of a seeded story: text or an embed, with the marks it was made from and the text
// attributes the editing document stores for it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "common/json/value.h"
#include "common/owned_box.h"
#include "edit/seed/held_entries.h"
#include "edit/seed/seed_mark.h"

namespace qo::seed {

struct Embed {
  std::string kind;  // "pilcrow", "table", "field", "image", ...
  json::Object payload;
  // A paragraph mark's or a table's payload built in the value arena of the document the story
  // is written into, used instead of `payload` when `held` is set.
  HeldEntries held_payload;
  bool held = false;
  friend bool operator==(const Embed&, const Embed&) = default;
};

struct StoryItem {
  std::vector<SeedMark> marks;
  std::variant<std::string, Embed> content;
  OwnedBox<std::string> comment;  // boxed: a whole story's items are held at once, few in a comment
  json::Object attributes;  // seed_text_attributes of `marks`
  // Positions the item stands for: a text's UTF-16 units; 1 for an embed, 2 for an inline
  // content control placed directly in a paragraph.
  std::uint32_t length = 0;

  const std::string* text() const { return std::get_if<std::string>(&content); }
  const Embed* embed() const { return std::get_if<Embed>(&content); }
  friend bool operator==(const StoryItem&, const StoryItem&) = default;
};

// An embed item whose attributes are made from its marks.
StoryItem embed_item(std::string kind, json::Object payload, std::vector<SeedMark> marks,
                     std::optional<std::string> comment, std::uint32_t length);
// The same for a payload held in a document's value arena.
StoryItem held_embed_item(std::string kind, HeldEntries payload);
// A text item whose length is the text's UTF-16 units.
StoryItem text_item(std::string text, std::vector<SeedMark> marks, std::optional<std::string> comment);

}  // namespace qo::seed
