#pragma once
// What the walk of a story must know of the whole story before its first paragraph, read from
// the story's spans without projecting any paragraph: each paragraph's id, the field inlines of
// each paragraph, whether anything in the story is tracked, and the blocks its walk is expected
// to emit. A walk that may stop early projects its paragraphs as it goes and reads the rest here.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "edit/core/story_index.h"
#include "edit/crdt/doc.h"

namespace qo::structured {

struct StoryOutline {
  std::vector<std::string_view> para_ids;  // by paragraph, "" when absent; borrowed from the document
  std::vector<std::pair<std::size_t, crdt::MapRef>> fields;  // (paragraph, field map) in story order
  bool revision_free = true;  // as the story's projections would find it
  std::size_t expected_blocks = 0;  // one per paragraph, and one per table or control opening one
};

// The outline of the story `index` holds, read inside `txn`.
StoryOutline outline_story(const crdt::Txn& txn, const edit::StoryIndex& index);

}  // namespace qo::structured
