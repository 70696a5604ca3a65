#include "edit/seed/story_item.h"

#include "common/utf8.h"
#include "edit/seed/run_marks.h"

namespace qo::seed {

StoryItem embed_item(std::string kind, json::Object payload, std::vector<SeedMark> marks,
                     std::optional<std::string> comment, std::uint32_t length) {
  StoryItem item;
  item.attributes = seed_text_attributes(marks);
  item.marks = std::move(marks);
  item.content = Embed{std::move(kind), std::move(payload), {}, false};
  item.comment = std::move(comment);
  item.length = length;
  return item;
}

StoryItem held_embed_item(std::string kind, HeldEntries payload) {
  StoryItem item;  // no marks, so no attributes
  item.content = Embed{std::move(kind), {}, std::move(payload), true};
  item.length = 1;
  return item;
}

StoryItem text_item(std::string text, std::vector<SeedMark> marks, std::optional<std::string> comment) {
  StoryItem item;
  item.attributes = seed_text_attributes(marks);
  item.marks = std::move(marks);
  item.length = static_cast<std::uint32_t>(utf16_length(text));
  item.content = std::move(text);
  item.comment = std::move(comment);
  return item;
}

}  // namespace qo::seed
