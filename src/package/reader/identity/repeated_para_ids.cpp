/*
 * Walks the block lists of a document's stories and flags each paragraph whose id was met before,
 * leaving the first holder unflagged. Reading uses const access, while a chain of MutableBlocks
 * callables, one link per nesting level, can reach the same list for writing. The chain runs only
 * when a paragraph gets flagged, so a walk without repeats copies no shared record.
 */
#include "package/reader/identity/repeated_para_ids.h"

#include <vector>

#include "model/block_sdt.h"
#include "model/paragraph.h"
#include "model/table.h"
#include "package/reader/identity/para_id.h"

namespace qo::reader {
namespace {

// Gives the block list being walked for changing, copying shared records above it on first use.
// It refers to a callable of the caller's frame, where std::function would copy the callable's
// captures to the heap once per table cell.
class MutableBlocks {
 public:
  // Erases the callable's type by keeping its address and a captureless function that casts it
  // back. The callable isn't owned and must outlive this object, so the walks below hold it in a
  // local variable and not a temporary.
  template <class Give>
  MutableBlocks(const Give& give)  // NOLINT: implicit, so a lambda is passed as it is
      : give_(&give), call_([](const void* bound) -> std::vector<model::BlockContent>& {
          return (*static_cast<const Give*>(bound))();
        }) {}

  std::vector<model::BlockContent>& operator()() const { return call_(give_); }

 private:
  const void* give_;
  std::vector<model::BlockContent>& (*call_)(const void*);
};

void mark_in(const std::vector<model::BlockContent>& blocks, const MutableBlocks& for_change,
             SeenParaIds& seen);

// Insertion both tests and records the id. Ids are compared by value, so "0000000a" repeats
// "0000000A"; a missing or refused id is never a repeat and doesn't enter the set.
bool repeats(const model::Paragraph& paragraph, SeenParaIds& seen) {
  if (!paragraph.para_id) return false;
  const auto id = parse_para_id(*paragraph.para_id);
  return id && !seen.insert(*id).second;
}

void mark_in_table(const model::Table& table, std::size_t block_index,
                   const MutableBlocks& for_change, SeenParaIds& seen) {
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    for (std::size_t c = 0; c < table.rows[r].cells.size(); ++c) {
      // Runs the parent's callable first, so unsharing goes from the outermost list inwards, then
      // finds the cell again by index. A reference taken earlier could still point into the shared
      // record.
      const auto cell_for_change = [&, r, c]() -> std::vector<model::BlockContent>& {
        model::Table& owned = *for_change()[block_index].unshare_if<model::Table>();
        return owned.rows[r].cells[c].content;
      };
      mark_in(table.rows[r].cells[c].content, MutableBlocks(cell_for_change), seen);
    }
  }
}

void mark_in(const std::vector<model::BlockContent>& blocks, const MutableBlocks& for_change,
             SeenParaIds& seen) {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const model::BlockContent& block = blocks[i];
    if (const auto* paragraph = block.get_if<model::Paragraph>()) {
      if (repeats(**paragraph, seen)) {
        // Only a flag changes and no list is resized, so index i names the same block in the list
        // being read and in the one being written.
        for_change()[i].unshare_if<model::Paragraph>()->repeated_para_id = true;
      }
    } else if (const auto* table = block.get_if<model::Table>()) {
      mark_in_table(**table, i, for_change, seen);
    } else if (const auto* control = block.get_if<model::BlockSdt>()) {
      const auto content_for_change = [&, i]() -> std::vector<model::BlockContent>& {
        return for_change()[i].unshare_if<model::BlockSdt>()->content;
      };
      mark_in((*control)->content, MutableBlocks(content_for_change), seen);
    }
  }
}

// The accessor lets one template serve header, footer and note records, which keep their blocks in
// different places. An absent list is skipped.
template <class Story>
void mark_in_stories(std::optional<std::vector<Story>>& stories,
                     std::vector<model::BlockContent>& (*blocks_of)(Story&), SeenParaIds& seen) {
  if (!stories) return;
  for (Story& story : *stories) mark_repeated_para_ids_in_blocks(blocks_of(story), seen);
}

std::vector<model::BlockContent>& header_footer_blocks(model::HeaderFooterEntry& entry) {
  return entry.record.content;
}
std::vector<model::BlockContent>& note_blocks(model::Note& note) { return note.content; }

}  // namespace

void mark_repeated_para_ids_in_blocks(std::vector<model::BlockContent>& blocks, SeenParaIds& seen) {
  const auto give_blocks = [&]() -> std::vector<model::BlockContent>& { return blocks; };
  mark_in(blocks, MutableBlocks(give_blocks), seen);
}

void mark_repeated_para_ids(std::vector<model::BlockContent>& body,
                            std::optional<std::vector<model::HeaderFooterEntry>>& headers,
                            std::optional<std::vector<model::HeaderFooterEntry>>& footers,
                            std::optional<std::vector<model::Note>>& footnotes,
                            std::optional<std::vector<model::Note>>& endnotes,
                            std::optional<std::vector<model::Note>>& footnote_separators,
                            std::optional<std::vector<model::Note>>& endnote_separators) {
  // One set serves all stories, so a header paragraph repeating a body id is flagged. The order of
  // the calls decides which holder counts as first.
  SeenParaIds seen;
  mark_repeated_para_ids_in_blocks(body, seen);
  mark_in_stories(headers, header_footer_blocks, seen);
  mark_in_stories(footers, header_footer_blocks, seen);
  mark_in_stories(footnotes, note_blocks, seen);
  mark_in_stories(endnotes, note_blocks, seen);
  mark_in_stories(footnote_separators, note_blocks, seen);
  mark_in_stories(endnote_separators, note_blocks, seen);
}

}  // namespace qo::reader
