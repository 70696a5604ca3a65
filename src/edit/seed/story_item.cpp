/*
 * Builds story items and gives each its format: its marks and the text attributes derived from
 * them. Formats are immutable and may be shared between items, so a change replaces the item's
 * pointer and leaves the old format to its other holders. An item with neither marks nor
 * attributes holds no format and reads as an empty one.
 */
#include "edit/seed/story_item.h"

#include "common/utf8.h"
#include "edit/seed/run_marks.h"

namespace qo::seed {
namespace {

// Lives as long as the program, so marks() and attributes() can return references even for an item
// without a format.
const ItemFormat kNoFormat;

}  // namespace

const std::vector<SeedMark>& StoryItem::marks() const { return (format ? *format : kNoFormat).marks; }

const json::Object& StoryItem::attributes() const { return (format ? *format : kNoFormat).attributes; }

void StoryItem::set_format(std::vector<SeedMark> marks, json::Object attributes) {
  if (marks.empty() && attributes.empty()) {
    format.reset();
    return;
  }
  format = std::make_shared<const ItemFormat>(ItemFormat{std::move(marks), std::move(attributes)});
}

void StoryItem::set_attribute(std::string_view key, json::Value value) {
  // Other items keep the old format, so from here on this item no longer matches them by pointer
  // and is compared by value.
  ItemFormat changed = format ? *format : ItemFormat{};
  changed.attributes.insert_or_assign(key, std::move(value));
  format = std::make_shared<const ItemFormat>(std::move(changed));
}

bool StoryItem::same_attributes(const StoryItem& other) const {
  // The pointer test settles shared formats, and two absent ones, without walking the attributes.
  // Marks are not compared, so items with different marks but equal attributes match.
  return format == other.format || attributes() == other.attributes();
}

bool operator==(const StoryItem& a, const StoryItem& b) {
  return a.content == b.content && a.comment == b.comment && a.length == b.length &&
         (a.format == b.format || (a.marks() == b.marks() && a.attributes() == b.attributes()));
}

StoryItem embed_item(std::string kind, json::Object payload, std::vector<SeedMark> marks,
                     std::optional<std::string> comment, std::uint32_t length) {
  StoryItem item;
  // Must come before the marks are moved into the format on the next line.
  json::Object attributes = seed_text_attributes(marks);
  item.set_format(std::move(marks), std::move(attributes));
  item.content = OwnedBox<Embed>(Embed{std::move(kind), std::move(payload), {}, false});
  item.comment = std::move(comment);
  item.length = length;
  return item;
}

StoryItem held_embed_item(std::string kind, HeldEntries payload) {
  StoryItem item;  // no marks, so no attributes
  item.content = OwnedBox<Embed>(Embed{std::move(kind), {}, std::move(payload), true});
  item.length = 1;
  return item;
}

StoryItem text_item(std::string text, std::vector<SeedMark> marks, std::optional<std::string> comment) {
  StoryItem item;
  json::Object attributes = seed_text_attributes(marks);
  item.set_format(std::move(marks), std::move(attributes));
  // Counted before the text is moved away. The units are UTF-16, not bytes: "é" is two bytes in
  // UTF-8 but counts 1.
  item.length = static_cast<std::uint32_t>(utf16_length(text));
  item.content = std::move(text);
  item.comment = std::move(comment);
  return item;
}

}  // namespace qo::seed
