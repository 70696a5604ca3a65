#pragma once
// One piece of a seeded story: text or an embed, with the marks it was made from and the text
// attributes the editing document stores for it.
#include <cstdint>
#include <memory>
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

// The marks an item was made from and the text attributes the editing document stores for it.
// Never changed once made, so the items of a story that share a formatting share one.
struct ItemFormat {
  std::vector<SeedMark> marks;
  json::Object attributes;  // seed_text_attributes of `marks`, and what seeding adds to them
  friend bool operator==(const ItemFormat&, const ItemFormat&) = default;
};
using SharedItemFormat = std::shared_ptr<const ItemFormat>;

struct StoryItem {
  SharedItemFormat format;  // none for an item without marks or attributes
  // Embeds are boxed: most items are text, and a whole story's items are held at once.
  std::variant<std::string, OwnedBox<Embed>> content;
  OwnedBox<std::string> comment;  // boxed: a whole story's items are held at once, few in a comment
  // Positions the item stands for: a text's UTF-16 units; 1 for an embed, 2 for an inline
  // content control placed directly in a paragraph.
  std::uint32_t length = 0;

  const std::string* text() const { return std::get_if<std::string>(&content); }
  const Embed* embed() const {
    const OwnedBox<Embed>* box = std::get_if<OwnedBox<Embed>>(&content);
    return box != nullptr && *box ? &**box : nullptr;
  }
  const std::vector<SeedMark>& marks() const;
  const json::Object& attributes() const;
  // Gives the item these marks and attributes in a format of its own.
  void set_format(std::vector<SeedMark> marks, json::Object attributes);
  // Puts `value` under `key` in the item's attributes, in a copy of a shared format.
  void set_attribute(std::string_view key, json::Value value);
  // True when both carry the same attributes, as they do when they share a format.
  bool same_attributes(const StoryItem& other) const;
  friend bool operator==(const StoryItem& a, const StoryItem& b);
};

// An embed item whose attributes are made from its marks.
StoryItem embed_item(std::string kind, json::Object payload, std::vector<SeedMark> marks,
                     std::optional<std::string> comment, std::uint32_t length);
// The same for a payload held in a document's value arena.
StoryItem held_embed_item(std::string kind, HeldEntries payload);
// A text item whose length is the text's UTF-16 units.
StoryItem text_item(std::string text, std::vector<SeedMark> marks, std::optional<std::string> comment);

}  // namespace qo::seed
