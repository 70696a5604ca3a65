#pragma once
// A seeded story as the raw operations that write it into an editing document, with the font
// families its items name.
#include <cstdint>
#include <expected>
#include <functional>
#include <set>
#include <string>

#include "common/json/value.h"
#include "edit/core/json_to_any.h"
#include "edit/core/raw_ops.h"
#include "edit/seed/seeder.h"
#include "edit/seed/shared_attributes.h"

namespace qo::seed {

using FontSet = std::set<std::string, std::less<>>;

// Whether a seeding's font names are gathered: only callers that list them ask for them.
enum class FontNames : std::uint8_t { Collect, Skip };

struct StoryChunks {
  std::string story_key;
  edit::ChunkList operations;
  FontSet fonts;
};

// Inserts the story's items into the story, created empty (`StoryStart::Empty`), runs of text
// of equal attributes joined, then anchors its comment ranges. The fonts are those the items
// name, apart from the copies of a paragraph's source formatting in a payload
// (`_originalFormatting`, `_originalRunBoundaries`), whose fonts the source view's scan of the
// model gives. Fails with the message of the first value
// the editing document cannot hold. Given the value arena of the document the chunks are for,
// their values are built there and the document takes them without a copy; they must then be
// written into that document alone; so must a record holding held payloads (see Embed), which
// the document takes as they are. With `FontNames::Skip` the fonts stay empty. Given shared
// attributes, the operations' attributes borrow the maps kept there, which must outlive them.
std::expected<StoryChunks, edit::UnholdableNumberError> build_story_chunks(StoryRecord record,
                                                                           crdt::ValueArena* values = nullptr,
                                                                           FontNames font_names = FontNames::Collect,
                                                                           SharedAttributes* shared = nullptr);
// Adds the trimmed font names of every fontFamily, markerFontFamily or listMarkerFontFamily
// member of `value`, at any depth.
void collect_fonts(const json::Value& value, FontSet& fonts);

}  // namespace qo::seed
